#include "commands.h"

#include "definitionextraction.h"
#include "definitionrequest.h"
#include "definitionsource.h"
#include "error.h"
#include "settings.h"
#include "wordfile.h"
#include "wordsearch.h"
#include "xmldocument.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

QByteArray linesOf(const QStringList &items)
{
    if (items.isEmpty())
        return {};
    return (items.join(u'\n') + u'\n').toUtf8();
}

void check(const CommandLine &line, Outcome &outcome)
{
    QStringList items;
    QString exactMatch;
    try {
        exactMatch = searchWordFile(line.word, !line.all, items, line.fileName);
    } catch (...) {
        // As in the window, what was found before the word file failed stays.
        outcome.output = linesOf(items);
        throw;
    }
    if (!exactMatch.isEmpty())
        items.prepend(exactMatch);
    outcome.output = linesOf(items);
    outcome.status = exactMatch.isEmpty() ? Outcome::NotFound : Outcome::Success;
}

void define(const CommandLine &line, Outcome &outcome)
{
    const Settings settings = Settings::load();
    const DefinitionSource source = chooseDefinitionSource(settings);
    if (source == DefinitionSource::None)
        throw Error(noDefinitionSourceText(settings));
    if (line.markup && source != DefinitionSource::Service) {
        throw Error(u"WordNet definitions have no markup: --markup needs the dictionary service "
                    "(DefinitionServiceKey, and DefinitionSource auto or service, in "_s
                    + settings.fileName + u")"_s);
    }
    QString markup;
    const QString text = lookUpDefinition(source, line.word, settings,
                                          [&markup](const QString &xml) { markup = xml; });
    outcome.output = (line.markup ? markup : text).toUtf8();
    outcome.status = text.isEmpty() ? Outcome::NotFound : Outcome::Success;
}

// The whole of a file, or of standard input for "-"; a failure gives the
// same messages as the word file's.
QByteArray readAnswer(const QString &fileName)
{
    const bool standardInput = fileName == u"-"_s;
    const int fd = standardInput ? STDIN_FILENO : ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw InOutError::fromErrno(errno);
    const auto closeFile = qScopeGuard([&] {
        if (!standardInput)
            ::close(fd);
    });
    QByteArray bytes;
    char buffer[WordFile::bufferSize];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return bytes;
        if (count < 0 && errno != EINTR)
            throw InOutError::fromErrno(errno);
        if (count > 0)
            bytes.append(buffer, count);
    }
}

void extract(const CommandLine &line, Outcome &outcome)
{
    XmlDocument document;
    loadAnswer(document, readAnswer(line.fileName));
    const std::optional<QString> text = extractDefinitionText(document);
    outcome.output = text.value_or(QString()).toUtf8();
    outcome.status = text ? Outcome::Success : Outcome::NotFound;
}

} // namespace

Outcome run(const CommandLine &line)
{
    Outcome outcome;
    try {
        switch (line.action) {
        case CommandLine::Action::Check:
            check(line, outcome);
            break;
        case CommandLine::Action::Define:
            define(line, outcome);
            break;
        case CommandLine::Action::Extract:
            extract(line, outcome);
            break;
        case CommandLine::Action::ShowHelp:
        case CommandLine::Action::ShowVersion:
            outcome.output = line.text.toUtf8();
            break;
        case CommandLine::Action::UsageError:
            outcome.errorOutput = line.text.toUtf8();
            outcome.status = Outcome::Failure;
            break;
        }
    } catch (const std::exception &error) {
        // The message as raised, after the program's name as Unix tools do. The
        // window's box adds a full stop after a letter or digit; here that would
        // stick a stray "." to a quoted path or to the parse error's excerpt.
        outcome.errorOutput = (CommandLine::programName + u": "_s + innermostMessage(error) + u'\n').toUtf8();
        outcome.status = Outcome::Failure;
    }
    return outcome;
}

} // namespace Raveridizi
