#include "commandline.h"
#include "commands.h"

// raveridizi-cli-definitions: raveridizi-cli with define and extract, which
// raveridizi-cli runs for those two (see main.cpp). No QCoreApplication, as
// there.
int main(int argc, char *argv[])
{
    return Raveridizi::run(Raveridizi::CommandLine::parse(argc, argv)).deliver();
}
