#include "accessibility.h"
#include "applicationicon.h"
#include "applicationidentity.h"
#include "mallocthresholds.h"
#include "programinfo.h"
#include "tform1.h"
#include "tform2.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

const QString help = u"Usage: raveridizi [OPTION]\n"
                     "Checks words against the word-game list enable1.txt in the current folder: type\n"
                     "a word and press Enter to see whether the list holds it, the words that contain\n"
                     "it and its definition. Minimised, the window waits in the system tray.\n"
                     "\n"
                     "  -h, --help     display this help and exit\n"
                     "  -v, --version  display the version and exit\n"
                     "\n"
                     "Any other argument is ignored. The settings are read from\n"
                     "~/.config/Raveridizi/raveridizi.conf (in $XDG_CONFIG_HOME when it is set);\n"
                     "raveridizi(1) describes them.\n"_s;

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = Raveridizi::answerInformationOption(argc, argv, u"raveridizi"_s, help))
        return *status;
    Raveridizi::keepResultMemoryInHeap();
    QApplication app(argc, argv);
    Raveridizi::setApplicationIdentity();
    Raveridizi::installAccessibleInterfaces();
    QGuiApplication::setWindowIcon(Raveridizi::applicationIcon());
    // Closing the main window ends the program, whatever else is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();
    const int status = QApplication::exec();
    delete Form2;
    delete Form1;
    return status;
}
