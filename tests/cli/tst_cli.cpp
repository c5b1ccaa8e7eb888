/*
 * Runs the built command line program as a child process and compares its standard output,
 * standard error and exit status, byte for byte, with expected texts. The fixtures are set up
 * once: loopback servers that stand in for the dictionary services, plus word lists, saved answers
 * and special files in temporary folders. Most tests are tables: a data function describes the
 * runs, and its test function writes the settings file or the environment, starts the program and
 * checks the result. The settings file is shared between rows, so a test that depends on it has to
 * write it again before the start.
 */
#include "dictdserver.h"
#include "dictionaryserver.h"
#include "rawserver.h"
#include "settings.h"
#include "testsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Answers of the dictionary service, served by word and saved for extract.
// Written as the parser serializes them, so their markup is their text.
const QByteArray mossAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<entry_list version=\"1.0\"><entry id=\"moss[1]\" lang=\"en\">"
    "<dt>:a small green plant :a growth of such plants <vi>moss on a log</vi></dt>"
    "<dt>:a bog <vi>a moss of peat</vi></dt><dt><sx>see <fw>lichen</fw></sx></dt><dt/>"
    "<dt>:to gather moss</dt></entry></entry_list>\n";
// The number counts the dt elements, not the printed definitions. The third dt is a
// cross-reference and gets no number, the fourth is empty and leaves just its line ends, so the
// last one is "5." and not "3.". The headword is the entry's id in capitals without "[1]", and the
// second ":" of the first dt becomes "; ".
const QByteArray mossText = "MOSS\r\n\r\n1. a small green plant; a growth of such plants \r\n\r\n"
                            "2. a bog a moss of peat\r\n\r\nsee LICHEN\r\n\r\n\r\n\r\n5. to gather moss\r\n\r\n";
// Well-formed, but with suggestions in place of an entry. Plain define prints nothing for it and
// ends with status 1; with --markup the answer is printed as it came, and the status is still 1.
const QByteArray suggestionsAnswer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<entry_list version=\"1.0\">"
                                     "<suggestion>moth</suggestion><suggestion>moose</suggestion></entry_list>\n";
const QByteArray brokenAnswer = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entry_list version=\"1.0\">\n"
                                "<entry id=\"moss[1]\" lang=\"en\"><dt>:a bog of peat</entry>\n</entry_list>\n";
// Every line the program prints ends in LF, the parse error's lines too.
const QByteArray brokenMessage = "raveridizi-cli: Opening and ending tag mismatch: dt line 3 and entry\nLine: 3\n"
                                 "<entry id=\"moss[1]\" lang=\"en\"><dt>:a bog\n";
// The same, from a service that echoes the key: "(key)[]" is as long as "moss[1]".
const QByteArray echoingAnswer = QByteArray(brokenAnswer).replace("moss[1]", testKey.toUtf8() + "[]");
// Both "moss[1]" and "(key)[]" are 7 characters long, so the 40-character excerpt still ends after
// ":a bog". That holds only if the key is replaced before the line is cut; cutting first would
// leave a different amount of text after the mask.
const QByteArray echoingMessage = QByteArray(brokenMessage).replace("moss[1]", "(key)[]");

// A small word list: CR LF and LF line ends, letter case, a repeated line,
// letters outside ASCII.
const QByteArray fixtureList = "Caf\xc3\xa9\r\ncaf\xc3\xa9t\xc3\xa9ria\nzebra\r\nCAF\xc3\x89\nxcaf\xc3\xa9\nxcaf\xc3\xa9\n";

// Control characters a definition may carry to a terminal: a window title
// (OSC ... BEL), a screen clear (CSI 2J), a NUL and the one-character CSI of
// C1, U+009B. The command line prints none of them.
const QByteArray controls = "\x1b]0;owned\x07\x1b[2J\0\xc2\x9b"_ba;
// Just the control characters go; the printable rest of each sequence stays. "]0;owned" is left of
// the window title and "[2J" of the screen clear, while the BEL, the NUL and U+009B leave nothing.
const QByteArray controlsShown = "]0;owned[2J";

// dictd's base 64 of a number below 4096, in two digits.
QByteArray base64(qsizetype number)
{
    // The index into this table is one base 64 digit, 0 to 63. The number has to be from 0 to
    // 4095, because the first digit is number / 64 and 4096 would already give 64, past the last
    // letter.
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The text of the "zap" entry is 46 bytes long: 46 / 64 is 0, "A", and 46 % 64 is 46, "u", so
    // its length is written "Au". The first digit is made a QByteArray because adding two plain
    // chars would add their codes as integers.
    return QByteArray(1, digits[number / 64]) + digits[number % 64];
}

// An expected output that ends with this is compared as a prefix.
const QByteArray andMore = "\xe2\x80\xa6"; // …

// With --crlf, the text as the window's panel holds it; else with LF line ends.
const QByteArray mossLines = QByteArray(mossText).replace("\r\n", "\n");

// The state of the settings file a row of invocation_data asks for. writeConfig turns each value
// into a file; a value added here needs a case there, or writeConfig returns false and the row
// fails before the program is started.
enum class Config {
    WithKey,
    WithoutKey,
    ShortKey,
    ServiceWithoutKey,
    UnknownSource,
    HugeSource,
    EscapingSource,
    Unreachable,
    Fifo,
    LinkLoop,
    DictServer,
    DictWithoutServer,
    ControlsFromDictServer,
    ControlsFromGcide,
    ControlsInGcideIndex,
    ControlsInGcideFolder,
};

// What every program's --version prints after its name and version.
const QByteArray versionLines = "Copyright (C) 2026 Deruzazi\n"
                                "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                                "This is free software: you are free to change and redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n";
// Expected as the end of the --help output of all three programs in windowProgramInformation, so
// nothing may be printed after it.
const QByteArray bugReportLine = "Report bugs to <raveridizi@example.invalid>.\n";

// The whole standard error of a wrong invocation. Without a command the hint names the program
// alone; with "check" it reads "Try 'raveridizi-cli check --help' for more information." The
// command is therefore to be given in a row exactly when the program has recognised it before it
// meets the mistake.
QByteArray usageError(const QByteArray &message, const QByteArray &command = {})
{
    const QByteArray helpCommand = command.isEmpty() ? "raveridizi-cli" : "raveridizi-cli " + command;
    return "raveridizi-cli: " + message + "\nTry '" + helpCommand + " --help' for more information.\n";
}

// The check macros leave the function they stand in, so a mismatch here returns to the caller and
// not from the test. A caller has to ask QTest::currentTestFailed() before it goes on.
void expectOutput(const QByteArray &actual, const QByteArray &expected)
{
    // The mark is three bytes in UTF-8, and chopped() takes all of them off before the prefix is
    // compared. It counts only at the very end: an ellipsis in the middle of an expected message,
    // as in the rows with a shortened DefinitionSource, is compared like other text.
    if (expected.endsWith(andMore))
        QVERIFY2(actual.startsWith(expected.chopped(andMore.size())), actual.constData());
    else
        QCOMPARE(actual, expected);
}

} // namespace

// Qt Test runs initTestCase first, then each other slot; where a slot has a partner ending in
// _data, the partner runs before it and the slot is repeated for every row. Members set in
// initTestCase can therefore be used in the data functions. missingDefinitionsProgram is the one
// test without a table.
class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void invocation_data();
    void invocation();
    void wordListLookup_data();
    void wordListLookup();
    void defineWithoutDatabase_data();
    void defineWithoutDatabase();
    void endlessInput_data();
    void endlessInput();
    void missingDefinitionsProgram();
    void windowProgramInformation_data();
    void windowProgramInformation();
    void study_data();
    void study();

private:
    // Replaces the settings file at the default place. Returns false if it could not be written,
    // which the caller must check: otherwise the program would run with settings other than those
    // the row expects.
    bool writeConfig(Config config);

    // The folder that holds the settings file, apart from m_files so that the tests' input files
    // and the program's settings do not mix.
    QTemporaryDir m_config;
    QTemporaryDir m_files;
    // The three servers live from initTestCase to the end of the run, since the rows put their
    // host or port into the settings. Being declared after the temporary folders, they are
    // destroyed before them.
    std::unique_ptr<DictionaryServer> m_server;
    std::unique_ptr<DictdServer> m_dictd;
    std::unique_ptr<RawServer> m_controlsServer;
    // The host of a server that existed for a moment and is gone, used for the row where the
    // service cannot be reached.
    QString m_unreachableHost;
    QString m_fixtureList;
    QString m_mossFile;
    // A named pipe nobody writes to. A program that opened it to read would wait, so the rows that
    // use it show that the file's kind is looked at first.
    QString m_fifo;
    // A list with one line too long for a word, between short ones, to show that the lines around
    // it still answer.
    QString m_overlongList;
};

// Makes the fixtures that all tests share. If a check fails here, Qt Test runs none of the test
// functions, so a missing program or a server that does not start is reported once and not for
// each row.
void TestCli::initTestCase()
{
    // A QTemporaryDir that could not be made has no usable path, and every later file name would
    // be built on it.
    QVERIFY(m_config.isValid());
    QVERIFY(m_files.isValid());
    QVERIFY(QFileInfo(QStringLiteral(RAVERIDIZI_CLI)).isExecutable());
    // The child inherits it and so reads the settings written here.
    useTemporaryConfig(m_config);

    m_server = std::make_unique<DictionaryServer>();
    // The answer depends only on the last part of the request's path, and the comparison is
    // case-sensitive. The row that defines "MOSS" therefore passes only if the program asks for
    // the word in small letters; in capitals it would get the 404 meant for unknown words such as
    // "gone".
    m_server->setHandler([](const httplib::Request &request, httplib::Response &response) {
        const std::string word = request.path.substr(request.path.rfind('/') + 1);
        if (word == "moss")
            response.set_content(mossAnswer.toStdString(), "text/xml");
        else if (word == "mose")
            response.set_content(suggestionsAnswer.toStdString(), "text/xml");
        else if (word == "broken")
            response.set_content(brokenAnswer.toStdString(), "text/xml");
        else if (word == "echo")
            response.set_content(echoingAnswer.toStdString(), "text/xml");
        else
            response.status = 404;
    });
    {
        // The block matters: the server is destroyed at its end, and only the host text is kept,
        // which then names a place where it no longer answers.
        const DictionaryServer gone;
        m_unreachableHost = gone.host();
    }
    try {
        // One database, "wn", with the single word "moss". Any other word is missing from this
        // server, which is how the "zymurgy" row reaches the offline dictionaries. The constructor
        // can throw, and an exception that left a test slot would end the whole run, so it is
        // turned into a failure.
        m_dictd = std::make_unique<DictdServer>(
            QList<DictdServer::Database>{ { "wn", { { "moss", "moss\n   A small green plant.\n" } } } });
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }

    // A DICT server and GCIDE's files whose text holds control characters.
    m_controlsServer = std::make_unique<RawServer>();
    m_controlsServer->setRequestEnd("QUIT\r\n");
    // One fixed conversation for any word: a greeting, 250, one definition announced by 150 and
    // introduced by 151, its text closed by a line with a lone dot, and 250 again. The control
    // characters sit inside the text, between "A blow" and " struck.".
    m_controlsServer->setReply("220 x\r\n250 ok\r\n150 1\r\n151 \"zap\" wn \"T\"\r\nA blow" + controls
                                   + " struck.\r\n.\r\n250 ok\r\n",
                               RawServer::Ending::Hold);
    // Also the whole dictionary file, so its size is the length in the index and its offset is 0.
    // QByteArray keeps the NUL inside the text, and size() counts it.
    const QByteArray zap = "Zap \\Zap\\, n. A blow" + controls + " struck.\n";
    QVERIFY(QDir(m_files.path()).mkpath(u"gcide"_s) && QDir(m_files.path()).mkpath(u"damaged"_s));
    // An index line is headword, offset and length, separated by tabs: "zap", "A" for 0 and "Au"
    // for 46. The length is computed from the text, so the entry can be reworded while it stays
    // below 4096 bytes.
    QVERIFY(writeFile(m_files.filePath(u"gcide/gcide.index"_s), "zap\tA\t" + base64(zap.size()) + '\n'));
    QVERIFY(writeFile(m_files.filePath(u"gcide/gcide.dict"_s), zap));
    // After the headword come control characters where an offset and a length belong. The index is
    // refused, and the message has to quote this very line.
    QVERIFY(writeFile(m_files.filePath(u"damaged/gcide.index"_s), "zap\t" + controls + "\n"));
    QVERIFY(writeFile(m_files.filePath(u"damaged/gcide.dict"_s), zap));

    m_fixtureList = m_files.filePath(u"list.txt"_s);
    QVERIFY(writeFile(m_fixtureList, fixtureList));
    m_mossFile = m_files.filePath(u"moss.xml"_s);
    QVERIFY(writeFile(m_mossFile, mossAnswer));
    m_overlongList = m_files.filePath(u"overlong.txt"_s);
    QVERIFY(writeFile(m_overlongList, "cat\n"_ba + QByteArray(300 * 1024, 'c') + "\ncot\nact"_ba));
    m_fifo = m_files.filePath(u"fifo.txt"_s);
    // Made with the system call because Qt has no function for it. QCOMPARE against 0 catches a
    // file system that does not allow named pipes.
    QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
}

// Called before each start of the program, since the previous row may have left different settings
// or something that is not a file at all.
bool TestCli::writeConfig(Config config)
{
    // Whatever the last row left there, a FIFO included, goes first.
    const QString fileName = Raveridizi::Settings::defaultFileName();
    // Both questions are needed. exists() follows a symbolic link, so for a link that leads round
    // in a loop it says false, and the link left by Config::LinkLoop would stay in place.
    if (QFileInfo(fileName).isSymLink() || QFileInfo::exists(fileName))
        QFile::remove(fileName);
    switch (config) {
    case Config::WithKey:
        return writeSettings(m_server->host());
    case Config::WithoutKey:
        // The service's host is set but no key. The rows with this setting expect WordNet's text,
        // so a host alone must not make the program choose the service.
        return writeSettings("[General]\nDefinitionServiceHost=" + m_server->host().toUtf8() + '\n');
    case Config::ShortKey:
        return writeSettings(m_server->host(), u"o"_s);
    // The same host without a key, but with the service chosen outright. Here the program may not
    // fall back on the offline dictionaries: the row expects the message about the missing key and
    // status 2.
    case Config::ServiceWithoutKey:
        return writeSettings("[General]\nDefinitionSource=service\nDefinitionServiceHost=" + m_server->host().toUtf8()
                             + '\n');
    case Config::UnknownSource:
        return writeSettings(QByteArray("[General]\nDefinitionSource=both\n"));
    case Config::HugeSource:
        // Ten million characters, of which the message may quote 40 followed by an ellipsis.
        return writeSettings("[General]\nDefinitionSource=" + QByteArray(10'000'000, 'x') + '\n');
    case Config::EscapingSource:
        // The file gets a backslash and an "n", which the settings format reads as a line break,
        // and a real escape character. The value thus begins "a", line break, "b", and the message
        // is expected to quote it as "a" with an ellipsis: the quotation stops at the line break,
        // before the escape.
        return writeSettings(QByteArray("[General]\nDefinitionSource=\"a\\nb\x1b[31mred\"\n"));
    case Config::Unreachable:
        return writeSettings(m_unreachableHost);
    case Config::DictServer:
        return writeSettings("[General]\nDictServer=" + m_dictd->setting().toUtf8() + '\n');
    case Config::DictWithoutServer:
        return writeSettings(QByteArray("[General]\nDefinitionSource=dict\n"));
    case Config::ControlsFromDictServer:
        return writeSettings("[General]\nDefinitionSource=dict\nDictServer=dict://127.0.0.1:"
                             + QByteArray::number(m_controlsServer->port()) + '\n');
    case Config::ControlsFromGcide:
        return writeSettings("[General]\nDefinitionSource=gcide\nDictionaryFolder="
                             + QFile::encodeName(m_files.filePath(u"gcide"_s)) + '\n');
    case Config::ControlsInGcideIndex:
        return writeSettings("[General]\nDefinitionSource=gcide\nDictionaryFolder="
                             + QFile::encodeName(m_files.filePath(u"damaged"_s)) + '\n');
    case Config::ControlsInGcideFolder:
        return writeSettings("[General]\nDefinitionSource=gcide\nDictionaryFolder=\"/nowhere"
                             + QByteArray(controls).replace('\0', "") + "\"\n"); // a NUL ends a file name
    case Config::Fifo:
        // Each step depends on the one before, and && stops at the first that fails. remove()
        // returns false for a file that is not there, so the settings are written first; the pipe
        // can be made only once the name is free again.
        return writeSettings(QByteArray()) && QFile::remove(fileName) && makeUnreadableSettings(u"fifo"_s, fileName);
    case Config::LinkLoop:
        return writeSettings(QByteArray()) && QFile::remove(fileName) && makeUnreadableSettings(u"loop"_s, fileName);
    }
    // Reached only by a value without a case. The switch has no default, so that a compiler that
    // checks enumerations can point out a forgotten one.
    return false;
}

// One row for each way of calling the program. Status 0 means found or valid, 1 means the program
// worked but the answer is no or nothing, and 2 means a mistake in the call, the files, the
// settings or the service. The rows for bundled words depend on the content and order of the real
// list.
void TestCli::invocation_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Config>("config");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorOutput");
    QTest::addColumn<int>("status");

    // Puts the values a row usually gives first, and gives input and settings defaults, so that
    // most calls stay short. The << chain has to follow the order of the columns above, not that
    // of the parameters: input, output and errorOutput have the same type, so Qt Test would not
    // notice if two of them were swapped.
    const auto row = [](const char *name, const QStringList &arguments, const QByteArray &output,
                        const QByteArray &errorOutput, int status, const QByteArray &input = {},
                        Config config = Config::WithKey) {
        QTest::newRow(name) << arguments << input << config << output << errorOutput << status;
    };
    const QString list = m_fixtureList;

    // The check, on the bundled list in the working folder unless --file says otherwise.
    row("check: word in the list", { u"check"_s, u"zymurgy"_s }, "ZYMURGY\n", {}, 0);
    row("check: mixed case", { u"check"_s, u"ZyMuRgY"_s }, "ZYMURGY\n", {}, 0);
    row("check: word not in the list", { u"check"_s, u"zymurg"_s }, {}, {}, 1);
    // The word itself is printed in capitals as the exact match and is not repeated among the
    // lines that contain it, which come as they stand in the list.
    row("check --all: word and containing lines", { u"check"_s, u"--all"_s, u"zyzzyva"_s },
        "ZYZZYVA\nzyzzyvas\n", {}, 0);
    // "zymurg" is no word of the list, so the first, capital line is missing and the status is 1
    // although lines are printed. The status follows the exact match, not the amount of output.
    row("check --all after the word: containing lines only", { u"check"_s, u"zymurg"_s, u"--all"_s },
        "zymurgies\nzymurgy\n", {}, 1);
    // "Café" and "CAFÉ" both equal the word when case is ignored, and they give one capital line
    // between them. "xcafé" is in the list twice and is printed twice: repeats are dropped for the
    // exact match but not for the containing lines.
    row("check --file: UTF-8, file order, repeats, one exact match",
        { u"check"_s, u"--all"_s, u"--file"_s, list, u"caf\u00e9"_s },
        "CAF\xc3\x89\ncaf\xc3\xa9t\xc3\xa9ria\nxcaf\xc3\xa9\nxcaf\xc3\xa9\n", {}, 0);
    row("check --file: letters outside ASCII fold", { u"check"_s, u"--file"_s, list, u"CAF\u00c9"_s },
        "CAF\xc3\x89\n", {}, 0);
    // Every line contains the empty text, so without a rule of its own --all would print the whole
    // list here.
    row("check: empty word matches nothing", { u"check"_s, u"--all"_s, u"--file"_s, list, QString() }, {}, {}, 1);
    // After "--" the text "--all" is the word to look up, and it is not in the list: status 1.
    // Taken as an option it would leave no word, and the status would be 2.
    row("check: word after --", { u"check"_s, u"--file"_s, list, u"--"_s, u"--all"_s }, {}, {}, 1);
    // With "-", a word (pattern, rack) a line from standard input, an answer
    // block each, an empty line between two; the worst status.
    row("check -: a word a line", { u"check"_s, u"-"_s }, "CAT\n\n\nZYMURGY\n", {}, 1, "cat\nqwxz\nzymurgy\n");
    // The last line needs no line end, and spaces before a word are dropped.
    row("check -: every word found", { u"check"_s, u"-"_s }, "CAT\n\nZYMURGY\n", {}, 0, "cat\n  zymurgy");
    row("check --all -", { u"check"_s, u"--all"_s, u"-"_s }, "ZYZZYVA\nzyzzyvas\n\nZYMURGY\n", {}, 0,
        "zyzzyva\nzymurgy\n");
    // Lines of nothing but white space are passed over, so this input holds no word at all. That
    // counts as a wrong call, status 2, and not as a word that was not found.
    row("check -: no words", { u"check"_s, u"-"_s }, {}, usageError("No words on standard input.", "check"), 2,
        "\n \n");
    // A line is front hooks, word, back hooks, with "-" for none. "bat" takes e, h, s and t behind
    // it: bate, bath, bats, batt. "za" is not in the list, yet its hooks are printed; it alone
    // makes the status 1.
    row("hooks -", { u"hooks"_s, u"-"_s }, "- BAT ehst\n\n- ZA gpx\n", {}, 1, "bat\nza\n");
    row("search -", { u"search"_s, u"-"_s }, "yay\nzax\n\n", {}, 1, "[x-z]?[x-z]\nzz?\n");
    // The answers are printed as the lines are read, so the first pattern's words are already out
    // when the second is refused. The third is not answered, and no empty line follows the last
    // answer.
    row("search -: a bad pattern ends it, after the answers before",
        { u"search"_s, u"-"_s }, "yay\nzax\n", usageError("Unclosed '[' at position 1.", "search"), 2,
        "[x-z]?[x-z]\n[ab\nzz*\n");
    row("anagram -", { u"anagram"_s, u"-"_s }, "zyzzyva\n\nact\ncat\n", {}, 0, "zyzzyv?\ntac\n");
    row("check --file: missing file", { u"check"_s, u"--file"_s, m_files.filePath(u"none.txt"_s), u"cat"_s },
        {}, "raveridizi-cli: " + m_files.filePath(u"none.txt"_s).toUtf8() + ": No such file or directory\n", 2);
    row("check --file: a folder", { u"check"_s, u"--file"_s, m_files.path(), u"cat"_s },
        {}, "raveridizi-cli: " + m_files.path().toUtf8() + ": Is a folder\n", 2);

    // Judging a play: one verdict, or one a word; the words from the arguments
    // or, for none or "-", from standard input.
    row("judge: one word invalid, not named", { u"judge"_s, u"zyzzyva"_s, u"qi"_s, u"AAS"_s }, "INVALID\n", {}, 1);
    row("judge: all valid, any case", { u"judge"_s, u"Zyzzyva"_s, u"AAS"_s }, "VALID\n", {}, 0);
    row("judge --each: standard input, any white space",
        { u"judge"_s, u"--each"_s }, "cat\tVALID\nZzz\tINVALID\nAAS\tVALID\n", {}, 1, " cat\t\nZzz\r\n  AAS");
    // "-" stands for the words of standard input at its own place among the arguments: "dog" is
    // judged after "aa" and before "zzz".
    row("judge: - between words", { u"judge"_s, u"--each"_s, u"aa"_s, u"-"_s, u"zzz"_s },
        "aa\tVALID\ndog\tVALID\nzzz\tINVALID\n", {}, 1, "dog\n");
    row("judge: an empty word is invalid", { u"judge"_s, u"aa"_s, QString() }, "INVALID\n", {}, 1);
    row("judge --file: letters outside ASCII", { u"judge"_s, u"--file"_s, list, u"CAF\u00c9"_s, u"zebra"_s },
        "VALID\n", {}, 0);
    row("judge: no words", { u"judge"_s, u"--each"_s }, {}, usageError("No words to judge.", "judge"), 2, " \n");

    // Pattern search, anagrams and hooks on the bundled list.
    row("search: ? and a class", { u"search"_s, u"[x-z]?[X-Z]"_s }, "yay\nzax\n", {}, 0);
    // The class takes exactly one letter and the star any number, none included. "qats" fits with
    // "a" for the class and "t" for the star; words in "qu" are ruled out by the class.
    row("search: star and a negated class", { u"search"_s, u"q[^u]*s"_s },
        "qaids\nqanats\nqats\nqindars\nqintars\nqiviuts\nqophs\nqwertys\n", {}, 0);
    row("search: no line matches", { u"search"_s, u"*qq*"_s }, {}, {}, 1);
    // "?" stands for one character, not one byte: "é" is two bytes in UTF-8. The first line ends
    // in CR LF, and its CR must be gone, or "Café" would have one character too many. "cafétéria"
    // is out because nothing may follow the "?".
    row("search --file: file order, as written", { u"search"_s, u"--file"_s, list, u"*caf?"_s },
        "Caf\xc3\xa9\nCAF\xc3\x89\nxcaf\xc3\xa9\nxcaf\xc3\xa9\n", {}, 0);
    row("anagram: one blank, file order", { u"anagram"_s, u"zyzzyv?"_s }, "zyzzyva\n", {}, 0);
    // Each group keeps the order of the list: 8 letters, 7, then "yays", the four words of 3
    // letters and the three of 2.
    row("anagram --sub: longest first, then file order", { u"anagram"_s, u"--sub"_s, u"ZYZZYVAS"_s },
        "zyzzyvas\nzyzzyva\nyays\nays\nsay\nvas\nyay\nas\nay\nya\n", {}, 0);
    row("anagram: none", { u"anagram"_s, u"qqq"_s }, {}, {}, 1);
    // Conditions, order and limit, shared by search and anagram.
    row("search: length, includes, probability order, limit",
        { u"search"_s, u"*"_s, u"--length"_s, u"7"_s, u"--includes"_s, u"ST"_s, u"--order"_s, u"probability"_s,
          u"--blanks"_s, u"0"_s, u"--limit"_s, u"3"_s },
        "atonies\nanestri\nantsier\n", {}, 0);
    row("search: begins, ends, contains, excludes",
        { u"search"_s, u"q*"_s, u"--begins"_s, u"QU"_s, u"--ends"_s, u"s"_s, u"--contains"_s, u"ee"_s,
          u"--excludes"_s, u"r"_s },
        "queendoms\nqueenliness\nqueenlinesses\nqueens\nqueenships\nqueensides\n", {}, 0);
    // Either end of a length may be left out: "-3" is at most 3 letters, "7-" further down is at
    // least 7. No word of 3 letters can begin with "zzzz", so the call is correct and finds
    // nothing: status 1, not 2.
    row("search: conditions nothing meets", { u"search"_s, u"*"_s, u"--length=-3"_s, u"--begins"_s, u"zzzz"_s },
        {}, {}, 1);
    row("anagram: file order by default, the repeated line twice", { u"anagram"_s, u"aer"_s },
        "are\nare\near\nera\n", {}, 0);
    // The same three letters as in the row above. In the order of the list "are" comes twice,
    // because the list has it on two lines; in alphabetical order it is printed once.
    row("anagram --order alphabetical: each word once", { u"anagram"_s, u"--order"_s, u"alphabetical"_s, u"rae"_s },
        "are\near\nera\n", {}, 0);
    row("anagram --order probability: ties alphabetical", { u"anagram"_s, u"retains"_s, u"--order"_s,
                                                           u"probability"_s, u"--limit"_s, u"2"_s },
        "anestri\nantsier\n", {}, 0);
    // A star in a rack is any number of blanks, none included: one blank gives "zyzzyva" and two
    // give "zyzzyvas".
    row("anagram: star, longest first", { u"anagram"_s, u"zyzzyv*"_s }, "zyzzyvas\nzyzzyva\n", {}, 0);
    // Seven tiles for seven letters. y, z, y, v and a are given, and the word needs two more z:
    // the class supplies one and the "?" the other.
    row("anagram: a tile of a class", { u"anagram"_s, u"[xyz]y?zyva"_s }, "zyzzyva\n", {}, 0);
    row("anagram --sub with a length", { u"anagram"_s, u"--sub"_s, u"--length"_s, u"7-"_s, u"ZYZZYVAS"_s },
        "zyzzyvas\nzyzzyva\n", {}, 0);
    row("hooks: both sides", { u"hooks"_s, u"bat"_s }, "- BAT ehst\n", {}, 0);
    // "zyzzyv" is not a word, so the status is 1, but "a" behind it makes one. The row below is
    // the opposite case: a word without hooks has status 0.
    row("hooks: word not in the list, hooks printed", { u"hooks"_s, u"zyzzyv"_s }, "- ZYZZYV a\n", {}, 1);
    row("hooks: none", { u"hooks"_s, u"zyzzyvas"_s }, "- ZYZZYVAS -\n", {}, 0);
    row("search --file: missing file", { u"search"_s, u"--file"_s, m_files.filePath(u"none.txt"_s), u"a*"_s },
        {}, "raveridizi-cli: " + m_files.filePath(u"none.txt"_s).toUtf8() + ": No such file or directory\n", 2);
    row("anagram --file: a FIFO is refused at once", { u"anagram"_s, u"--file"_s, m_fifo, u"cat"_s }, {},
        "raveridizi-cli: " + m_fifo.toUtf8() + ": Is not a regular file\n", 2);
    // A line no word can fill is left out, said on standard error; the rest answers.
    const QByteArray leftOut = "raveridizi-cli: Line 2 of the word file \"" + m_overlongList.toUtf8()
        + "\" is longer than 64 KiB and was left out\n";
    row("search --file: a line over 64 KiB left out", { u"search"_s, u"--file"_s, m_overlongList, u"c*"_s },
        "cat\ncot\n", leftOut, 0);
    row("judge --file: a line over 64 KiB left out", { u"judge"_s, u"--file"_s, m_overlongList, u"act"_s, u"cot"_s },
        "VALID\n", leftOut, 0);
    row("check --file: a FIFO is refused at once", { u"check"_s, u"--file"_s, m_fifo, u"cat"_s }, {},
        "raveridizi-cli: " + m_fifo.toUtf8() + ": Is not a regular file\n", 2);

    // The definition request, against the loopback server.
    row("define: definition text, LF line ends", { u"define"_s, u"moss"_s }, mossLines, {}, 0);
    row("define --crlf: the panel's bytes", { u"define"_s, u"--crlf"_s, u"moss"_s }, mossText, {}, 0);
    row("define: word in capitals", { u"define"_s, u"MOSS"_s }, mossLines, {}, 0);
    row("define: answer without entry", { u"define"_s, u"mose"_s }, {}, {}, 1);
    row("define --markup: the answer", { u"define"_s, u"--markup"_s, u"moss"_s }, mossAnswer, {}, 0);
    row("define --markup: answer without entry", { u"define"_s, u"mose"_s, u"--markup"_s },
        suggestionsAnswer, {}, 1);
    row("define: HTTP 404", { u"define"_s, u"gone"_s }, {},
        "raveridizi-cli: The dictionary service answered with HTTP status 404\nLine: 0\n", 2);
    row("define: answer not well-formed", { u"define"_s, u"broken"_s }, {}, brokenMessage, 2);
    // Compared as a prefix because the reason after the colon comes from the system or the network
    // library.
    row("define: service unreachable", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: The dictionary service could not be reached: " + andMore, 2, {}, Config::Unreachable);
    row("define: service chosen, no key", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: No key is set for the dictionary service: add DefinitionServiceKey to "
            + Raveridizi::Settings::defaultFileName().toUtf8() + '\n',
        2, {}, Config::ServiceWithoutKey);

    // Without a key, from the installed WordNet database.
    const QByteArray zymurgyText = "ZYMURGY\n\n1. (noun) the branch of chemistry concerned with fermentation "
                                   "(as in making wine or brewing or distilling)\n\n";
    row("define, no key: WordNet", { u"define"_s, u"zymurgy"_s }, zymurgyText, {}, 0, {}, Config::WithoutKey);
    // WordNet holds the singular, so the text is that of "zymurgy" with a line before it that says
    // how the two words are related.
    row("define, no key: WordNet's base form", { u"define"_s, u"ZYMURGIES"_s },
        "ZYMURGIES: plural of ZYMURGY\n\n" + zymurgyText, {}, 0, {},
        Config::WithoutKey);
    // Written to standard error without the program's name in front, and with status 1: a word
    // that is in no dictionary is an answer, not a failure.
    row("define, no key: in no dictionary", { u"define"_s, u"zyzzyvas"_s }, {},
        "No definition of ZYZZYVAS in WordNet or GCIDE.\n", 1, {}, Config::WithoutKey);
    row("define --markup, no key: no markup", { u"define"_s, u"--markup"_s, u"moss"_s }, {},
        "raveridizi-cli: Offline and DICT definitions have no markup: --markup needs the dictionary service "
        "(DefinitionServiceKey, and DefinitionSource auto or service, in "
            + Raveridizi::Settings::defaultFileName().toUtf8() + ")\n",
        2, {}, Config::WithoutKey);
    row("define: unknown DefinitionSource", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: DefinitionSource in " + Raveridizi::Settings::defaultFileName().toUtf8()
            + " is \"both\": it must be auto, service, dict, wordnet or gcide\n",
        2, {}, Config::UnknownSource);
    // Without a key but with a DICT server: the server first, then the offline dictionaries.
    row("define, DICT server: its definition", { u"define"_s, u"moss"_s },
        "MOSS\n\nA small green plant.\n\n", {}, 0, {}, Config::DictServer);
    // The server knows only "moss", so the text must come from WordNet, and the server's lack of
    // the word is not mentioned on standard error.
    row("define, DICT server: WordNet's for a word it lacks", { u"define"_s, u"zymurgy"_s }, zymurgyText, {}, 0,
        {}, Config::DictServer);
    row("define: DICT server not named", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: The setting DictServer in " + Raveridizi::Settings::defaultFileName().toUtf8()
            + " must name a DICT server as dict://host, optionally with a port and a database "
              "(dict://host:port/database), but it is empty\n",
        2, {}, Config::DictWithoutServer);
    // Text from a dictionary or a server reaches the terminal without control characters.
    row("define, DICT server: control characters left out", { u"define"_s, u"zap"_s },
        "ZAP\n\nA blow" + controlsShown + " struck.\n\n", {}, 0, {}, Config::ControlsFromDictServer);
    // GCIDE's layout takes what follows the unclosed "[" for an etymology.
    row("define, GCIDE: control characters left out", { u"define"_s, u"zap"_s },
        "ZAP\n\n1. (noun) A blow]0;owned\n\n", {}, 0, {}, Config::ControlsFromGcide);
    // In this message each control character becomes a space, where definition text simply loses
    // it. The tab and the first escape give two spaces, BEL and the second escape two more, and
    // the NUL with U+009B the last two; U+009B is two bytes but one character.
    row("define, GCIDE: a damaged index line quoted without control characters", { u"define"_s, u"zap"_s }, {},
        "raveridizi-cli: The dictionary index " + QFile::encodeName(m_files.filePath(u"damaged/gcide.index"_s))
            + " is damaged: no headword, offset and length in the line \"zap  ]0;owned  [2J  \"\n",
        2, {}, Config::ControlsInGcideIndex);
    row("define, GCIDE: a folder name quoted without control characters", { u"define"_s, u"zap"_s }, {},
        "raveridizi-cli: GCIDE cannot be read from /nowhere" + controlsShown + ": install the dict-gcide package\n",
        2, {}, Config::ControlsInGcideFolder);
    row("define: a huge DefinitionSource quoted short", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: DefinitionSource in " + Raveridizi::Settings::defaultFileName().toUtf8() + " is \""
            + QByteArray(40, 'x') + "\xe2\x80\xa6\": it must be auto, service, dict, wordnet or gcide\n",
        2, {}, Config::HugeSource);
    row("define: a DefinitionSource with a line break and an escape", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: DefinitionSource in " + Raveridizi::Settings::defaultFileName().toUtf8()
            + " is \"a\xe2\x80\xa6\": it must be auto, service, dict, wordnet or gcide\n",
        2, {}, Config::EscapingSource);
    row("define: settings file a FIFO", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: The settings file \"" + Raveridizi::Settings::defaultFileName().toUtf8()
            + "\" is not a regular file\n",
        2, {}, Config::Fifo);
    // extract asks no service, but it has to know the key in order to mask it, as the row with the
    // echoed key shows. Settings that cannot be read therefore stop it too, whereas check does
    // without them.
    row("extract: settings file a FIFO", { u"extract"_s, m_mossFile }, {},
        "raveridizi-cli: The settings file \"" + Raveridizi::Settings::defaultFileName().toUtf8()
            + "\" is not a regular file\n",
        2, {}, Config::Fifo);
    row("define: settings file unreadable", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: The settings file \"" + Raveridizi::Settings::defaultFileName().toUtf8()
            + "\" cannot be read: Too many levels of symbolic links\n",
        2, {}, Config::LinkLoop);
    row("check: the settings file is not read", { u"check"_s, u"zymurgy"_s }, "ZYMURGY\n", {}, 0, {}, Config::Fifo);

    row("define: key echoed in a broken answer", { u"define"_s, u"echo"_s }, {}, echoingMessage, 2);
    row("define: key too short", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: The setting DefinitionServiceKey in " + Raveridizi::Settings::defaultFileName().toUtf8()
            + " is too short to be a key of the dictionary service, whose keys have 36 characters\n",
        2, {}, Config::ShortKey);

    // The extraction, from a saved answer.
    row("extract: file", { u"extract"_s, m_mossFile }, mossLines, {}, 0);
    row("extract --crlf: the panel's bytes", { u"extract"_s, m_mossFile, u"--crlf"_s }, mossText, {}, 0);
    row("extract: standard input", { u"extract"_s }, mossLines, {}, 0, mossAnswer);
    row("extract: - is standard input", { u"extract"_s, u"-"_s }, mossLines, {}, 0, mossAnswer);
    row("extract: answer without entry", { u"extract"_s }, {}, {}, 1, suggestionsAnswer);
    row("extract: not well-formed", { u"extract"_s, u"-"_s }, {}, brokenMessage, 2, brokenAnswer);
    row("extract: key echoed in a broken answer", { u"extract"_s }, {}, echoingMessage, 2, echoingAnswer);
    row("extract: missing file", { u"extract"_s, m_files.filePath(u"none.xml"_s) }, {},
        "raveridizi-cli: " + m_files.filePath(u"none.xml"_s).toUtf8() + ": No such file or directory\n", 2);
    row("extract: a folder", { u"extract"_s, m_files.path() }, {},
        "raveridizi-cli: " + m_files.path().toUtf8() + ": Is a folder\n", 2);

    // Help, version and usage errors.
    row("--help", { u"--help"_s }, "Usage: raveridizi-cli [options] COMMAND [ARGS]\n" + andMore, {}, 0);
    row("check --help", { u"check"_s, u"-h"_s },
        "Usage: raveridizi-cli check [--all] [--file FILE] WORD\n" + andMore, {}, 0);
    row("define --help, key set", { u"define"_s, u"--help"_s },
        "Usage: raveridizi-cli define [--markup] [--crlf] WORD\n" + andMore, {}, 0);
    row("extract --help", { u"extract"_s, u"--help"_s }, "Usage: raveridizi-cli extract [--crlf] [FILE]\n" + andMore,
        {}, 0);
    row("study --help", { u"study"_s, u"--help"_s },
        "Usage: raveridizi-cli study [--cardbox FILE] [--export FILE] [--import FILE]\n" + andMore, {}, 0);
    row("--version", { u"--version"_s }, "raveridizi-cli " RAVERIDIZI_VERSION "\n" + versionLines, {}, 0);
    row("no command", {}, {}, usageError("No command given."), 2);
    row("unknown command", { u"lookup"_s, u"moss"_s }, {}, usageError("Unknown command 'lookup'."), 2);
    row("unknown option", { u"check"_s, u"--bogus"_s, u"cat"_s }, {},
        usageError("Unknown option 'bogus'.", "check"), 2);
    // The command has not been read yet when the option is met, so the hint names the program and
    // not "check".
    row("command's option before the command", { u"--all"_s, u"check"_s, u"cat"_s }, {},
        usageError("Unknown option 'all'."), 2);
    row("option of another command", { u"define"_s, u"--all"_s, u"cat"_s }, {},
        usageError("Unknown option 'all'.", "define"), 2);
    row("check: missing word", { u"check"_s, u"--all"_s }, {}, usageError("Missing WORD.", "check"), 2);
    row("define: missing word", { u"define"_s, u"--markup"_s }, {}, usageError("Missing WORD.", "define"), 2);
    row("check: missing file name", { u"check"_s, u"cat"_s, u"--file"_s }, {},
        usageError("Missing value after '--file'.", "check"), 2);
    row("check: two words", { u"check"_s, u"cat"_s, u"dog"_s }, {},
        usageError("Unexpected argument 'dog'.", "check"), 2);
    row("extract: two files", { u"extract"_s, u"a.xml"_s, u"b.xml"_s }, {},
        usageError("Unexpected argument 'b.xml'.", "extract"), 2);
    row("judge --help", { u"judge"_s, u"--help"_s },
        "Usage: raveridizi-cli judge [--file FILE] [--each] WORD...\n" + andMore, {}, 0);
    const QByteArray searchSyntax = "[--length MIN[-MAX]] [--begins TEXT] [--ends TEXT] [--contains TEXT] "
                                    "[--includes LETTERS] [--excludes LETTERS] [--order ORDER] [--blanks N] "
                                    "[--limit N]";
    row("search --help", { u"search"_s, u"-h"_s },
        "Usage: raveridizi-cli search [--file FILE] " + searchSyntax + " PATTERN\n" + andMore, {}, 0);
    row("anagram --help", { u"anagram"_s, u"--help"_s },
        "Usage: raveridizi-cli anagram [--file FILE] [--sub] " + searchSyntax + " RACK\n" + andMore, {}, 0);
    row("hooks --help", { u"hooks"_s, u"--help"_s }, "Usage: raveridizi-cli hooks [--file FILE] WORD\n" + andMore, {}, 0);
    row("search: missing pattern", { u"search"_s }, {}, usageError("Missing PATTERN.", "search"), 2);
    row("search: two patterns", { u"search"_s, u"a*"_s, u"b*"_s }, {},
        usageError("Unexpected argument 'b*'.", "search"), 2);
    row("search: empty pattern", { u"search"_s, QString() }, {}, usageError("Empty pattern.", "search"), 2);
    // Positions in the messages count from 1 and name the bracket: in "ab[cd" it is the third
    // character, in "a[]" the second. For a backwards range the position is that of the range's
    // first letter, 2 in "[z-a]".
    row("search: unclosed [", { u"search"_s, u"ab[cd"_s }, {},
        usageError("Unclosed '[' at position 3.", "search"), 2);
    row("search: empty []", { u"search"_s, u"a[]"_s }, {}, usageError("Empty '[]' at position 2.", "search"), 2);
    // 43,000 times three characters is 129,000, far beyond the limit of 256, so the pattern must
    // be refused for its length before any matching.
    row("search: pattern too long", { u"search"_s, u"[a]"_s.repeated(43'000) }, {},
        usageError("The pattern is longer than 256 characters.", "search"), 2);
    row("search: range backwards", { u"search"_s, u"[z-a]"_s }, {},
        usageError("Range 'z-a' at position 2 runs backwards.", "search"), 2);
    row("anagram: missing rack", { u"anagram"_s, u"--sub"_s }, {}, usageError("Missing RACK.", "anagram"), 2);
    row("anagram: unclosed [", { u"anagram"_s, u"a[bc"_s }, {}, usageError("Unclosed '[' at position 2.", "anagram"), 2);
    row("anagram: empty []", { u"anagram"_s, u"[]ab"_s }, {}, usageError("Empty '[]' at position 1.", "anagram"), 2);
    // Each wrong value goes to anagram with the harmless rack "cat", so the value is the only
    // thing to complain about. Nothing may be printed before the refusal, and the status is 2.
    const auto badValue = [&](const char *name, const char *option, const char *value, const char *message) {
        row(name, { u"anagram"_s, QString::fromUtf8(option), QString::fromUtf8(value), u"cat"_s }, {},
            usageError(message, "anagram"), 2);
    };
    badValue("--length: not a number", "--length", "seven",
             "Invalid value 'seven' for --length: MIN or MIN-MAX, such as 7 or 7-8.");
    badValue("--length: a dash alone", "--length", "-", "Invalid value '-' for --length: MIN or MIN-MAX, such as 7 or 7-8.");
    badValue("--length: zero", "--length", "0-5", "Invalid value '0-5' for --length: lengths count from 1.");
    // Unlike the values above, "9-8" can be read as two numbers; it is refused when the conditions
    // are compared with each other, hence a message without "--length".
    badValue("--length: backwards", "--length", "9-8", "Length: at least 9 is more than at most 8.");
    badValue("--includes: not a letter", "--includes", "s1", "Includes: '1' is not a letter.");
    badValue("--excludes: not a letter", "--excludes", "?", "Excludes: '?' is not a letter.");
    badValue("--order: unknown", "--order", "random", "Invalid value 'random' for --order: alphabetical, probability or file.");
    badValue("--blanks: above 2", "--blanks", "3", "Invalid value '3' for --blanks: 0, 1 or 2.");
    badValue("--blanks: negative", "--blanks", "-1", "Invalid value '-1' for --blanks: 0, 1 or 2.");
    badValue("--limit: not a number", "--limit", "all", "Invalid value 'all' for --limit: a number of lines, 0 for all.");
    row("anagram: empty rack", { u"anagram"_s, QString() }, {}, usageError("Empty RACK.", "anagram"), 2);
    row("anagram: two racks", { u"anagram"_s, u"abc"_s, u"def"_s }, {},
        usageError("Unexpected argument 'def'.", "anagram"), 2);
    row("hooks: missing word", { u"hooks"_s }, {}, usageError("Missing WORD.", "hooks"), 2);
    row("hooks: empty word", { u"hooks"_s, QString() }, {}, usageError("Empty WORD.", "hooks"), 2);
    row("hooks: two words", { u"hooks"_s, u"at"_s, u"it"_s }, {}, usageError("Unexpected argument 'it'.", "hooks"), 2);
    row("option of another word command", { u"judge"_s, u"--sub"_s, u"cat"_s }, {},
        usageError("Unknown option 'sub'.", "judge"), 2);
    row("define takes no --file", { u"define"_s, u"--file"_s, list, u"moss"_s }, {},
        usageError("Unknown option 'file'.", "define"), 2);
}

// Runs the program once for a row. The outputs are compared before the status, so that a failure
// shows what the program said and not just a number.
void TestCli::invocation()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(Config, config);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);
    QFETCH(int, status);

    // Has to come before the start: the program finds its settings at the default place, not
    // through an argument.
    QVERIFY(writeConfig(config));
    QProcess process;
    // The folder of the bundled list, which check reads by default.
    process.setWorkingDirectory(QFileInfo(QStringLiteral(RAVERIDIZI_WORD_LIST)).path());
    process.start(QStringLiteral(RAVERIDIZI_CLI), arguments);
    QVERIFY(process.waitForStarted());
    process.write(input);
    // Without the end of input a command that reads to the end, such as "extract" or "judge"
    // without words, would wait until the time limit. It is closed for the other commands too,
    // whose input is empty.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    const QByteArray actualOutput = process.readAllStandardOutput();
    const QByteArray actualErrorOutput = process.readAllStandardError();
    expectOutput(actualOutput, output);
    expectOutput(actualErrorOutput, errorOutput);
    // A mismatch in expectOutput left only that function. Without this question the test would go
    // on after a failure and could report a second one for the same row.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(process.exitCode(), status);
    // Wherever the key is set, it never shows.
    QVERIFY(!actualOutput.contains(testKey.toUtf8()));
    // The texts compared by prefix could hide the key in their unchecked rest, so both outputs are
    // searched as a whole, whatever the row.
    QVERIFY(!actualErrorOutput.contains(testKey.toUtf8()));
}

// --file, else whatever is called enable1.txt in the working folder, else the
// installed list under an XDG data folder.
void TestCli::wordListLookup_data()
{
    QTest::addColumn<QString>("here"); // "list", "folder" or none
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorOutput");

    // "*" prints the whole list. Each list made for this test has one word that says where it
    // lies, so the output names the file that was read.
    const QStringList all = { u"search"_s, u"*"_s };
    const QString given = m_files.filePath(u"given.txt"_s);
    QTest::newRow("--file first") << u"list"_s << true << QStringList{ u"search"_s, u"--file"_s, given, u"*"_s }
                                  << "given\n"_ba << QByteArray();
    QTest::newRow("then the working folder") << u"list"_s << true << all << "here\n"_ba << QByteArray();
    QTest::newRow("then the installed list") << QString() << true << all << "installed\n"_ba << QByteArray();
    QTest::newRow("check follows it too") << QString() << true << QStringList{ u"check"_s, u"installed"_s }
                                          << "INSTALLED\n"_ba << QByteArray();
    // The name is found in the working folder but cannot be read as a list. The installed list is
    // there as well, and the row shows that the program reports the folder and does not go on to
    // that list.
    QTest::newRow("a folder here is not passed over")
        << u"folder"_s << true << all << QByteArray() << "raveridizi-cli: enable1.txt: Is a folder\n"_ba;
    // ROOT is put in because the data function runs before the folders exist; wordListLookup
    // replaces it with the real path of the row.
    QTest::newRow("no list anywhere")
        << QString() << false << all << QByteArray() << "raveridizi-cli: enable1.txt: No such file in the current folder (ROOT/work) or in a data folder "
           "(ROOT/home/raveridizi, ROOT/share/raveridizi)\n"_ba;
}

void TestCli::wordListLookup()
{
    QFETCH(QString, here);
    QFETCH(bool, installed);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);

    // A new tree for each row, so that no list from the row before can be found.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir folders(root.path());
    QVERIFY(folders.mkpath(u"work"_s) && folders.mkpath(u"home"_s) && folders.mkpath(u"share/raveridizi"_s));
    QVERIFY(writeFile(m_files.filePath(u"given.txt"_s), "given\n"));
    if (here == u"list")
        QVERIFY(writeFile(root.filePath(u"work/enable1.txt"_s), "here\n"));
    else if (here == u"folder")
        QVERIFY(folders.mkpath(u"work/enable1.txt"_s));
    if (installed)
        QVERIFY(writeFile(root.filePath(u"share/raveridizi/enable1.txt"_s), "installed\n"));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables are set, the home folder to one without a list. Otherwise a list installed on
    // the machine could answer in place of the one made here, and the "no list anywhere" row would
    // depend on the machine.
    environment.insert(u"XDG_DATA_HOME"_s, root.filePath(u"home"_s));
    environment.insert(u"XDG_DATA_DIRS"_s, root.filePath(u"share"_s));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root.filePath(u"work"_s));
    process.start(QStringLiteral(RAVERIDIZI_CLI), arguments);
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.readAllStandardOutput(), output);
    // ROOT in a message stands for the test's folders, made above.
    QCOMPARE(process.readAllStandardError(), QByteArray(errorOutput).replace("ROOT", QFile::encodeName(root.path())));
    // These rows know two results: the list was read, or a message was printed. A row with an
    // expected message thus expects status 2 without a column for it.
    QCOMPARE(process.exitCode(), errorOutput.isEmpty() ? 0 : 2);
}

// No WordNet database nor GCIDE (both pointed at an empty folder): without a key
// define says how to get definitions; with WordNet chosen outright it says
// what is missing.
void TestCli::defineWithoutDatabase_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("errorOutput");

    // "%1" in both columns stands for the empty folder, whose name is known only once the test
    // function has made it.
    const QByteArray fileName = Raveridizi::Settings::defaultFileName().toUtf8();
    QTest::newRow("no key either") << QByteArray("[General]\nDictionaryFolder=%1\n")
                                   << "raveridizi-cli: For definitions, install the WordNet database (the "
                                      "wordnet-base package) or GCIDE (the dict-gcide package), or add "
                                      "DefinitionServiceKey to "
            + fileName + ".\n";
    QTest::newRow("WordNet chosen") << QByteArray("[General]\nDefinitionSource=wordnet\n")
                                    << QByteArray("raveridizi-cli: The WordNet database cannot be read from %1: "
                                                  "install the wordnet-base package\n");
}

void TestCli::defineWithoutDatabase()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, errorOutput);

    QTemporaryDir noDatabase;
    // The folder named here keeps GCIDE from being found; WNSEARCHDIR below does the same for
    // WordNet. Both are needed, because either dictionary would be enough for a definition.
    QVERIFY(writeSettings(settings.replace("%1", noDatabase.path().toUtf8())));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"WNSEARCHDIR"_s, noDatabase.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RAVERIDIZI_CLI), { u"define"_s, u"zymurgy"_s });
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), errorOutput.replace("%1", noDatabase.path().toUtf8()));
    QCOMPARE(process.exitCode(), 2);
}

// Inputs that never end, or end only after more than any answer or play
// holds, given through the shell as a user would; each ends at once with an
// error, in bounded memory. A FIFO that ends is read as a file is.
void TestCli::endlessInput_data()
{
    QTest::addColumn<QString>("script"); // $cli is the program
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorOutput");
    QTest::addColumn<int>("status");

    // Shared by the two /dev/zero rows of extract: the limit has to act while reading, since input
    // without an end has no size to ask for first.
    const QByteArray tooLarge = "raveridizi-cli: The dictionary service's answer is larger than 32 MiB\n";
    const QByteArray longWord =
        "raveridizi-cli: A word on standard input is longer than 65536 characters: it cannot be a word of a play\n";
    QTest::newRow("extract /dev/zero") << u"$cli extract /dev/zero"_s << QByteArray() << tooLarge << 2;
    QTest::newRow("extract </dev/zero") << u"$cli extract </dev/zero"_s << QByteArray() << tooLarge << 2;
    QTest::newRow("extract from a FIFO") << u"$cli extract <(cat \"$answer\")"_s << mossLines << QByteArray() << 0;
    QTest::newRow("judge </dev/zero") << u"$cli judge </dev/zero"_s << QByteArray() << longWord << 2;
    // tr takes the line ends out of what yes prints, which makes a single word that goes on for
    // ever. "cat" before the "-" is valid, but no verdict is printed, because the play cannot be
    // judged as a whole.
    QTest::newRow("judge: an endless word") << u"yes | tr -d '\\n' | $cli judge cat -"_s << QByteArray() << longWord
                                            << 2;
    // A word of exactly 65,536 characters is still taken: it is judged and found invalid, status
    // 1. One character more would be the error with status 2.
    QTest::newRow("judge: the longest word taken")
        << u"{ echo cat; head -c 65536 /dev/zero | tr '\\0' a; echo; echo dog; } | $cli judge"_s << "INVALID\n"_ba
        << QByteArray() << 1;
    // The input has no end, so two lines can come out only if each verdict is written as its word
    // arrives. The status column is not compared for this row; "head -c" in other rows does not
    // follow a "|" and leaves their status checked.
    QTest::newRow("judge --each: endless words, as they come")
        << u"yes zymurgy | $cli judge --each | head -n 2"_s << "zymurgy\tVALID\nzymurgy\tVALID\n"_ba << QByteArray()
        << 0;
    QTest::newRow("judge: a character split between reads")
        << u"{ head -c 65535 /dev/zero | tr '\\0' ' '; printf 'caf\\303\\251'; } | $cli judge --file \"$list\""_s
        << "VALID\n"_ba << QByteArray() << 0;
}

void TestCli::endlessInput()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);
    QFETCH(int, status);

    // extract reads the settings, and the tests before this one leave changed ones behind.
    QVERIFY(writeConfig(Config::WithKey));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The scripts reach the program and the files through variables, so that no path has to be
    // quoted into the script text.
    environment.insert(u"cli"_s, QStringLiteral(RAVERIDIZI_CLI));
    environment.insert(u"answer"_s, m_mossFile);
    environment.insert(u"list"_s, m_fixtureList);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(QStringLiteral(RAVERIDIZI_WORD_LIST)).path());
    // bash and not sh, because <( ) is its own syntax. With pipefail the status is that of the
    // last command in the pipe that failed: judge's 2 is reported even though yes and tr, earlier
    // in the pipe, are ended by the closed pipe.
    process.start(u"bash"_s, { u"-o"_s, u"pipefail"_s, u"-c"_s, script });
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.readAllStandardOutput(), output);
    QCOMPARE(process.readAllStandardError(), errorOutput);
    // With head ending the pipe, judge ends by SIGPIPE: only the lines count.
    if (!script.contains(u"| head"_s))
        QCOMPARE(process.exitCode(), status);
}

// raveridizi-cli runs define and extract in a program beside it; when that
// is missing, it says so instead of looking anywhere else.
void TestCli::missingDefinitionsProgram()
{
    // Copies the program alone into a "bin" folder, without the neighbour that define needs.
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(u"bin"_s));
    const QString alone = root.filePath(u"bin/raveridizi-cli"_s);
    QVERIFY(QFile::copy(QStringLiteral(RAVERIDIZI_CLI), alone));
    // A program planted where a path relative to the working folder would look.
    QVERIFY(QDir(root.path()).mkpath(u"work/bin"_s) && QDir(root.path()).mkpath(u"work/libexec/raveridizi"_s));
    // From the working folder work/bin, "../libexec/raveridizi" leads to this script. If the
    // program searched from the working folder and not from its own, the output would be "planted"
    // and the first comparison below would fail.
    const QString planted = root.filePath(u"work/libexec/raveridizi/raveridizi-cli-definitions"_s);
    QVERIFY(writeFile(planted, "#!/bin/sh\necho planted\n"));
    QVERIFY(QFile::setPermissions(planted, QFile::ReadOwner | QFile::ExeOwner));

    QProcess process;
    process.setWorkingDirectory(root.filePath(u"work/bin"_s));
    process.start(alone, { u"define"_s, u"moss"_s });
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(),
             "raveridizi-cli: define needs raveridizi-cli-definitions, which cannot be run from "
                 + QFile::encodeName(root.filePath(u"bin/"_s))
                 + "../libexec/raveridizi/raveridizi-cli-definitions: No such file or directory\n");
    QCOMPARE(process.exitCode(), 2);
}

namespace {

// A cardbox's export: a card overdue, two due tomorrow by the local clock, one
// far off; in the order an export writes them.
QByteArray cardboxExport()
{
    // Noon of the local day, turned into UTC. At two hours ahead of UTC it is written as 10:00.
    // Noon keeps well away from midnight, so a change to or from summer time cannot move the card
    // into another day.
    const QByteArray tomorrow =
        QDateTime(QDate::currentDate().addDays(1), QTime(12, 0)).toUTC().toString(Qt::ISODate).toUtf8();
    // A header line, then one card a line with fields separated by tabs. The last field decides
    // when a card is due: the first card is overdue, the two with the computed time fall on
    // tomorrow, and the one for 2099 is on neither day.
    return "# Raveridizi cardbox 1\n"
           "enable1.txt\tanagrams\tAEINRST\t0\t1\t0\t2026-01-01T00:00:00Z\t2026-01-02T00:00:00Z\n"
           "enable1.txt\tanagrams\tEILNOST\t2\t2\t2\t2026-01-01T00:00:00Z\t"
        + tomorrow + "\nenable1.txt\thooks\tBAT\t9\t9\t9\t2026-01-01T00:00:00Z\t2099-01-01T00:00:00Z\n"
                     "longer-list.txt\tvalid\tQI\t1\t1\t1\t2026-01-01T00:00:00Z\t"
        + tomorrow + "\n";
}

// Runs the program with the study files in `dataHome`.
std::tuple<QByteArray, QByteArray, int> runStudy(const QString &dataHome, const QStringList &arguments)
{
    // Returns standard output, standard error and exit status. A fresh `dataHome` means an empty
    // cardbox, and the same one again finds the cards of the call before, which is how study
    // builds up a state over several runs.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, dataHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RAVERIDIZI_CLI), QStringList{ u"study"_s } + arguments);
    // The status -1 and this text match no row, so a program that hangs fails the comparison with
    // a message that says why.
    if (!process.waitForFinished(60'000))
        return { {}, "did not finish", -1 };
    return { process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode() };
}

} // namespace

void TestCli::study_data()
{
    QTest::addColumn<bool>("imported");    // the export imported first
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorOutput");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("summary"); // what study alone prints afterwards

    const QString cards = m_files.filePath(u"cards.txt"_s);
    // Written here and not in initTestCase because the due times depend on the day. study() finds
    // the file again by its name when a row asks for the import first.
    QVERIFY(writeFile(cards, cardboxExport()));
    const QString bad = m_files.filePath(u"bad.txt"_s);
    QVERIFY(writeFile(bad, cardboxExport() + "\nenable1.txt\tjumble\tQI\t1\t1\t1\t2026-01-01T00:00:00Z\t"
                                            "2026-01-02T00:00:00Z\n"));
    const QByteArray empty = "Nothing is due: the cardbox is empty.\n";
    // The overdue card counts as due today. The card for 2099 is in neither number, but its list
    // and quiz still get a line with two zeros. The columns are padded to the longest entry,
    // "longer-list.txt" and "anagrams", plus two spaces.
    const QByteArray table = "enable1.txt      anagrams  1 due today, 1 tomorrow\n"
                             "enable1.txt      hooks     0 due today, 0 tomorrow\n"
                             "longer-list.txt  valid     0 due today, 1 tomorrow\n";

    QTest::newRow("study: an empty cardbox") << false << QStringList() << empty << QByteArray() << 0 << empty;
    QTest::newRow("study --import") << false << QStringList{ u"--import"_s, cards }
                                    << "4 cards added or replaced from " + cards.toUtf8() + '\n' << QByteArray() << 0
                                    << table;
    QTest::newRow("study: an imported cardbox, aligned") << true << QStringList() << table << QByteArray() << 0
                                                         << table;
    // A card replaces the one already there only if it is newer. The same file a second time
    // changes nothing, and the summary stays as it was.
    QTest::newRow("study --import again: nothing newer") << true << QStringList{ u"--import"_s, cards }
                                                         << "0 cards added or replaced from " + cards.toUtf8() + '\n'
                                                         << QByteArray() << 0 << table;
    // The four good cards stand before the bad line, yet the summary afterwards is that of an
    // empty cardbox: a file is imported as a whole or not at all.
    QTest::newRow("study --import: a bad line adds nothing")
        << false << QStringList{ u"--import"_s, bad } << QByteArray()
        << "raveridizi-cli: " + bad.toUtf8() + ":7: \"jumble\" is not a kind of quiz (anagrams, hooks or valid)\n"
        << 2 << empty;
    QTest::newRow("study --import: no such file")
        << false << QStringList{ u"--import"_s, m_files.filePath(u"none.txt"_s) } << QByteArray()
        << "raveridizi-cli: " + m_files.filePath(u"none.txt"_s).toUtf8() + ": No such file or directory\n" << 2
        << empty;
    // The cards go into the named file. The summary comes from the default cardbox, which must
    // have stayed empty.
    QTest::newRow("study --cardbox: another file")
        << false << QStringList{ u"--cardbox"_s, m_files.filePath(u"other.sqlite"_s), u"--import"_s, cards }
        << "4 cards added or replaced from " + cards.toUtf8() + '\n' << QByteArray() << 0 << empty;
    QTest::newRow("study: no operands") << false << QStringList{ u"now"_s } << QByteArray()
                                        << usageError("Unexpected argument 'now'.", "study") << 2 << empty;
}

// Each row is a small story: an import first if asked for, the call under test, then a plain study
// and an export that show what the call left in the default cardbox.
void TestCli::study()
{
    QFETCH(bool, imported);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);
    QFETCH(int, status);
    QFETCH(QByteArray, summary);

    QTemporaryDir dataHome;
    QVERIFY(dataHome.isValid());
    // This file lies in the folder shared by all rows, not in the row's own. Left from an earlier
    // run of the row, it would already hold the cards, and "4 cards added" would become 0.
    QFile::remove(m_files.filePath(u"other.sqlite"_s));
    if (imported)
        QCOMPARE(std::get<2>(runStudy(dataHome.path(), { u"--import"_s, m_files.filePath(u"cards.txt"_s) })), 0);
    const auto [out, err, exitCode] = runStudy(dataHome.path(), arguments);
    QCOMPARE(err, errorOutput);
    QCOMPARE(out, output);
    QCOMPARE(exitCode, status);
    // Checked after the calls that fail, too: a refused import or a wrong argument must not change
    // the cardbox.
    QCOMPARE(std::get<0>(runStudy(dataHome.path(), {})), summary);
    // An export gives back what was imported, byte for byte.
    {
        const QString exported = dataHome.filePath(u"exported.txt"_s);
        const auto [exportOut, exportErr, exportStatus] = runStudy(dataHome.path(), { u"--export"_s, exported });
        QCOMPARE(exportErr, QByteArray());
        QCOMPARE(exportStatus, 0);
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected file follows from the summary. An empty cardbox is exported as the header
        // line alone; in the other rows the cardbox holds exactly the four imported cards.
        QCOMPARE(file.readAll(),
                 summary.startsWith("Nothing") ? QByteArray("# Raveridizi cardbox 1\n") : cardboxExport());
    }
}

// Gives the test a main without a window system, so it runs where there is no display. The slots
// defined below it take part all the same, because they belong to the class declared above.
QTEST_GUILESS_MAIN(TestCli)
// The window programs answer --help and --version on a terminal without a
// display, and open no window for them.
void TestCli::windowProgramInformation_data()
{
    // The output is described by its beginning and its end, so the text between them, such as the
    // list of options, can change without touching these rows.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("last");

    const QString window = QStringLiteral(RAVERIDIZI_WINDOW);
    const QString tools = QStringLiteral(RAVERIDIZI_TOOLS);
    QTest::newRow("raveridizi --help") << window << u"--help"_s << QByteArray("Usage: raveridizi [OPTION]\n")
                                       << bugReportLine;
    QTest::newRow("raveridizi -h") << window << u"-h"_s << QByteArray("Usage: raveridizi [OPTION]\n") << bugReportLine;
    QTest::newRow("raveridizi --version") << window << u"--version"_s
                                          << QByteArray("raveridizi " RAVERIDIZI_VERSION "\n") << versionLines;
    QTest::newRow("raveridizi-tools --help") << tools << u"--help"_s
                                             << QByteArray("Usage: raveridizi-tools [--mode MODE] [QUERY]\n") << bugReportLine;
    QTest::newRow("raveridizi-tools -v") << tools << u"-v"_s
                                         << QByteArray("raveridizi-tools " RAVERIDIZI_VERSION "\n") << versionLines;
    QTest::newRow("raveridizi-cli --help") << QStringLiteral(RAVERIDIZI_CLI) << u"--help"_s
                                           << QByteArray("Usage: raveridizi-cli [options] COMMAND [ARGS]\n")
                                           << bugReportLine;
}

// Runs a program where it could not open a window. Empty standard error and status 0 show that the
// option is answered before the program tries to reach a display.
void TestCli::windowProgramInformation()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, last);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Where a window would fail at once: X11 with no server to reach.
    environment.remove(u"DISPLAY"_s);
    // Both variables go, so that neither an X11 nor a Wayland session of the person running the
    // tests can be reached.
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    process.setProcessEnvironment(environment);
    process.start(program, { option });
    QVERIFY(process.waitForFinished(30'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray output = process.readAllStandardOutput();
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    // The whole output is passed as the message, because a failed startsWith or endsWith alone
    // would report nothing but "false".
    QVERIFY2(output.startsWith(first), output.constData());
    QVERIFY2(output.endsWith(last), output.constData());
}

#include "tst_cli.moc"
