#include "accessibility.h"
#include "applicationicon.h"
#include "applicationidentity.h"
#include "mallocthresholds.h"
#include "tform1.h"
#include "tform2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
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
