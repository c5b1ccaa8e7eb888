#include "errors.h"
#include "programinfo.h"
#include "startoptions.h"
#include "wordtoolswindow.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString help = u"Usage: raveridizi-tools [--mode MODE] [QUERY]\n"
                     "  or:  raveridizi-tools --help | --version\n"
                     "Finds anagrams, pattern matches and hooks in a word-game list, judges plays\n"
                     "and quizzes you on words, with a cardbox that brings them back when due.\n"
                     "The window opens with QUERY typed in MODE (anagram, subanagram, pattern,\n"
                     "hooks or judge; anagram when none is given).\n"
                     "\n"
                     "  --mode MODE    start in MODE\n"
                     "  -h, --help     display this help and exit\n"
                     "  -v, --version  display the version and exit\n"
                     "\n"
                     "The word list is the WordList setting's, else enable1.txt in the current\n"
                     "folder, else the installed one; raveridizi-tools(1) tells more.\n"_s;

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status =
            Raveridizi::answerInformationOption(argc, argv, u"raveridizi-tools"_s, help))
        return *status;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"raveridizi-tools"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(RAVERIDIZI_VERSION));
    QGuiApplication::setApplicationDisplayName(u"Raveridizi Word Tools"_s);
    QGuiApplication::setDesktopFileName(u"raveridizi-tools"_s);
    QIcon icon;
    for (const int size : { 32, 64, 128 })
        icon.addFile(u":/icons/raveridizi-tools-%1.png"_s.arg(size));
    QGuiApplication::setWindowIcon(icon);
    Raveridizi::StartOptions options;
    try {
        options = Raveridizi::readStartOptions(QCoreApplication::arguments().sliced(1));
    } catch (const Raveridizi::Error &error) {
        const QByteArray message = u"raveridizi-tools: %1\nTry 'raveridizi-tools --help' for more information.\n"_s
                                       .arg(error.message())
                                       .toLocal8Bit();
        std::fputs(message.constData(), stderr);
        return 2;
    }
    Raveridizi::WordToolsWindow window;
    window.startWith(options.mode, options.query);
    window.show();
    return QApplication::exec();
}
