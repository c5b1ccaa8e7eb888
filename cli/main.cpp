#include "commandline.h"
#include "outcome.h"
#include "wordcommands.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// define and extract need libcurl and the XML library, with the dozens of
// libraries they load in turn; linked here, loading them would cost every
// check more than the check itself. They live in raveridizi-cli-definitions,
// installed at this path from this program's folder, which this program
// becomes, with the same arguments, for those two commands.
int runDefinitionsProgram(char *argv[])
{
    std::string folder;
    char self[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (size > 0) {
        folder.assign(self, size_t(size));
        folder.erase(folder.rfind('/') + 1);
    }
    const std::string program = folder + RAVERIDIZI_DEFINITIONS_PROGRAM;
    argv[0] = const_cast<char *>(program.c_str());
    ::execv(program.c_str(), argv);
    const QByteArray message = Raveridizi::CommandLine::programName.toUtf8() + ": cannot run " + program.c_str()
                               + ": " + std::strerror(errno) + '\n';
    Raveridizi::Outcome failed;
    failed.errorOutput = message;
    failed.status = Raveridizi::Outcome::Failure;
    return failed.deliver();
}

} // namespace

// No QCoreApplication: no command needs an event loop, and setting one up is
// a measurable part of the time a check takes.
int main(int argc, char *argv[])
{
    using Raveridizi::CommandLine;
    const CommandLine line = CommandLine::parse(argc, argv);
    if (line.action == CommandLine::Action::Define || line.action == CommandLine::Action::Extract)
        return runDefinitionsProgram(argv);
    return Raveridizi::Outcome::of([&line](Raveridizi::Outcome &outcome) { Raveridizi::runWordCommand(line, outcome); })
        .deliver();
}
