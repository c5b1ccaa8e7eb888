#include "wordtoolswindow.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"raveridizi-tools"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(RAVERIDIZI_VERSION));
    QGuiApplication::setApplicationDisplayName(u"Raveridizi Word Tools"_s);
    QGuiApplication::setDesktopFileName(u"raveridizi-tools"_s);
    QIcon icon;
    for (const int size : { 32, 64, 128 })
        icon.addFile(u":/icons/raveridizi-tools-%1.png"_s.arg(size));
    QGuiApplication::setWindowIcon(icon);
    Raveridizi::WordToolsWindow window;
    window.show();
    return QApplication::exec();
}
