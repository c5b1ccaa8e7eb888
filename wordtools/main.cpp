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
    QGuiApplication::setWindowIcon(QIcon::fromTheme(u"raveridizi-tools"_s, QIcon(u":/raveridizi-tools.svg"_s)));
    Raveridizi::WordToolsWindow window;
    window.show();
    return QApplication::exec();
}
