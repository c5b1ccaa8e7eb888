#include "commandline.h"
#include "outcome.h"

// raveridizi-cli, and raveridizi-cli-definitions, which it runs for define
// and extract (commandtable.cpp). No QCoreApplication: no command needs an
// event loop, and setting one up is a measurable part of the time a check
// takes.
int main(int argc, char *argv[])
{
    return Raveridizi::CommandLine::parse(argc, argv).run().deliver();
}
