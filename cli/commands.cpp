/*
 * Looks up or extracts definitions for two of the actions and hands the others to
 * runWordCommand(). run() chooses by the line's action inside Outcome::of(), so the handlers throw
 * their errors without catching them. define() settles the sources from the settings before it
 * looks the word up, while extract() loads a saved answer and takes the text out of it. Both
 * report through the status whether a definition was found.
 */
#include "commands.h"

#include "definitionextraction.h"
#include "definitionrequest.h"
#include "definitionsource.h"
#include "error.h"
#include "input.h"
#include "settings.h"
#include "wordfile.h"
#include "wordcommands.h"
#include "xmldocument.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

void define(const CommandLine &line, Outcome &outcome)
{
    const Settings settings = Settings::load();
    const QList<DefinitionSource> sources = chooseDefinitionSources(settings);
    if (sources.isEmpty())
        throw Error(noDefinitionSourceText(settings));
    // The service must be the only source: a list that has another one beside it is refused too.
    if (line.markup && sources != QList{ DefinitionSource::Service }) {
        throw Error(u"Offline and DICT definitions have no markup: --markup needs the dictionary service "
                    "(DefinitionServiceKey, and DefinitionSource auto or service, in "_s
                    + settings.fileName + u")"_s);
    }
    QString markup;
    const DefinitionLookup lookup = lookUpDefinition(sources, line.word, settings,
                                                     [&markup](const QString &xml) { markup = xml; });
    // With --markup, what the callback stored is printed even when no definition was found; the
    // status still says NotFound.
    if (line.markup)
        outcome.output = markup.toUtf8();
    else if (lookup.found)
        outcome.output = lookup.text.toUtf8();
    else if (!lookup.text.isEmpty())
        outcome.errorOutput = lookup.text.toUtf8() + '\n';
    outcome.status = lookup.found ? Outcome::Success : Outcome::NotFound;
}

// The whole of a file, or of standard input for "-"; a failure gives the
// same messages as the word file's.
QByteArray readAnswer(const QString &fileName)
{
    const bool standardInput = fileName == u"-"_s;
    const int fd = standardInput ? STDIN_FILENO : ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw InOutError::fromErrno(errno);
    // Set up only once the descriptor is valid, and it also closes the file when readAll() throws.
    // Standard input is not ours to close.
    const auto closeFile = qScopeGuard([&] {
        if (!standardInput)
            ::close(fd);
    });
    return readAll(fd);
}

void extract(const CommandLine &line, Outcome &outcome)
{
    XmlDocument document;
    // A saved answer may hold the key as well as a fetched one.
    loadAnswer(document, readAnswer(line.fileName), Settings::load().definitionServiceKey);
    // No value means no definition, which gives empty output and NotFound.
    const std::optional<QString> text = extractDefinitionText(document);
    outcome.output = text.value_or(QString()).toUtf8();
    outcome.status = text ? Outcome::Success : Outcome::NotFound;
}

} // namespace

Outcome run(const CommandLine &line)
{
    return Outcome::of([&line](Outcome &outcome) {
        switch (line.action) {
        case CommandLine::Action::Define:
            define(line, outcome);
            break;
        case CommandLine::Action::Extract:
            extract(line, outcome);
            break;
        default:
            runWordCommand(line, outcome);
            break;
        }
    });
}

} // namespace Raveridizi
