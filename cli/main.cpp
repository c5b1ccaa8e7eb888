#include "commandline.h"
#include "commands.h"

#include <QStringList>

// No QCoreApplication: no command needs an event loop, and setting one up is
// a measurable part of the time a check takes.
int main(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return Raveridizi::run(Raveridizi::CommandLine::parse(arguments)).deliver();
}
