#include "commandline.h"
#include "commands.h"

#include <QStringList>

// raveridizi-cli-definitions: raveridizi-cli with define and extract, which
// raveridizi-cli runs for those two (see main.cpp). No QCoreApplication, as
// there.
int main(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return Raveridizi::run(Raveridizi::CommandLine::parse(arguments)).deliver();
}
