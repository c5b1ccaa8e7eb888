/*
 * Answers define and extract, both of which send their text through print() and report by the
 * status whether a definition was found. define() checks the sources, and that they can give
 * markup if it is wanted, before the first lookup; answerEachWord() then calls its lambda for the
 * words. extract() reads a saved answer up to a size limit, loads it as XML and takes the text
 * from it. Failures are thrown rather than written to the outcome.
 */
#include "definitioncommands.h"

#include "service/definitionextraction.h"
#include "service/definitionrequest.h"
#include "definitionsource.h"
#include "errors.h"
#include "net/httpfetch.h"
#include "input.h"
#include "settings.h"
#include "wordfile.h"
#include "wordlistcommands.h"
#include "xml/xmldocument.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi::DefinitionCommands {

namespace {

void print(const CommandLine &line, const QString &text, Outcome &outcome)
{
    // forTerminal() is applied with and without --crlf; the option decides only whether the line
    // ends are converted.
    const QByteArray bytes = forTerminal(text).toUtf8();
    outcome.output = line.isSet(u"crlf"_s) ? bytes : withLineFeeds(bytes);
}

// A saved answer, from a file or from standard input for "-", up to the size
// a fetched answer may have; a failure to read names the file and why.
QByteArray readAnswer(const QString &fileName)
{
    const bool standardInput = fileName == u"-"_s;
    const int fd = standardInput ? STDIN_FILENO : ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fileError(fileName, InOutError::fromErrno(errno));
    // Comes after the test of fd, so there is a descriptor to close, and covers the throws below.
    const auto closeFile = qScopeGuard([&] {
        if (!standardInput)
            ::close(fd);
    });
    // Taken from the defaults of a fetch, so the two limits cannot drift apart. readAll()
    // returning no value means the answer exceeds it.
    const qsizetype maxBytes = FetchOptions().maxBytes;
    std::optional<QByteArray> answer;
    try {
        answer = readAll(fd, maxBytes);
    } catch (const InOutError &error) {
        throw fileError(standardInput ? u"standard input"_s : fileName, error);
    }
    if (!answer)
        throw answerTooLarge(maxBytes);
    return *std::move(answer);
}

} // namespace

void define(const CommandLine &line, Outcome &outcome)
{
    const Settings settings = Settings::load();
    const QList<DefinitionSource> sources = chooseDefinitionSources(settings);
    if (sources.isEmpty())
        throw Error(noDefinitionSourceText(settings));
    const bool markupWanted = line.isSet(u"markup"_s);
    if (markupWanted && !definitionsHaveMarkup(sources)) {
        throw Error(u"Offline and DICT definitions have no markup: --markup needs the dictionary service "
                    "(DefinitionServiceKey, and DefinitionSource auto or service, in "_s
                    + settings.fileName + u")"_s);
    }
    answerEachWord(line.operand(), WordListCommands::longestInputWord, outcome, [&](const QString &word, Outcome &answer) {
        // Declared inside the lambda so that each word starts with empty markup and cannot print
        // that of the word before.
        QString markup;
        const DefinitionLookup lookup =
            lookUpDefinition(sources, word, settings, [&markup](const QString &xml) { markup = xml; });
        if (markupWanted)
            print(line, markup, answer);
        else if (lookup.found)
            print(line, lookup.text, answer);
        else if (!lookup.text.isEmpty())
            answer.errorOutput = forTerminal(lookup.text).toUtf8() + '\n';
        answer.status = lookup.found ? Outcome::Success : Outcome::NotFound;
    });
}

void extract(const CommandLine &line, Outcome &outcome)
{
    // A missing operand becomes "-", which readAnswer() takes as standard input.
    const QByteArray answer = readAnswer(line.operands.value(0, u"-"_s));
    XmlDocument document;
    // A saved answer may hold the key as well as a fetched one.
    loadAnswer(document, answer, Settings::load().definitionServiceKey);
    const std::optional<QString> text = extractDefinitionText(document);
    print(line, text.value_or(QString()), outcome);
    outcome.status = text ? Outcome::Success : Outcome::NotFound;
}

} // namespace Raveridizi::DefinitionCommands
