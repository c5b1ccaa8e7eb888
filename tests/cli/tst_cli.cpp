#include "dictionaryserver.h"
#include "settings.h"
#include "testsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Answers of the dictionary service, served by word and saved for extract.
// Written without white space between tags, so their markup is their text.
const QByteArray mossAnswer =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\"><entry id=\"moss[1]\" lang=\"en\">"
    "<dt>:a small green plant :a growth of such plants <vi>moss on a log</vi></dt>"
    "<dt>:a bog <vi>a moss of peat</vi></dt><dt><sx>see <fw>lichen</fw></sx></dt><dt/>"
    "<dt>:to gather moss</dt></entry></entry_list>";
const QByteArray mossText = "MOSS\r\n\r\n1. a small green plant; a growth of such plants \r\n\r\n"
                            "2. a bog a moss of peat\r\n\r\nsee LICHEN\r\n\r\n\r\n\r\n5. to gather moss\r\n\r\n";
const QByteArray suggestionsAnswer = "<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\">"
                                     "<suggestion>moth</suggestion><suggestion>moose</suggestion></entry_list>";
const QByteArray brokenAnswer = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entry_list version=\"1.0\">\n"
                                "<entry id=\"moss[1]\" lang=\"en\"><dt>:a bog of peat</entry>\n</entry_list>\n";
const QByteArray brokenMessage = "raveridizi-cli: Start-end tags mismatch\r\nLine: 3\r\n"
                                 "<entry id=\"moss[1]\" lang=\"en\"><dt>:a bog\n";

// A small word list: CR LF and LF line ends, letter case, a repeated line,
// letters outside ASCII.
const QByteArray fixtureList = "Caf\xc3\xa9\r\ncaf\xc3\xa9t\xc3\xa9ria\nzebra\r\nCAF\xc3\x89\nxcaf\xc3\xa9\nxcaf\xc3\xa9\n";

// An expected output that ends with this is compared as a prefix.
const QByteArray andMore = "\xe2\x80\xa6"; // …

enum class Config { WithKey, WithoutKey, ServiceWithoutKey, UnknownSource, Unreachable };

QByteArray usageError(const QByteArray &message, const QByteArray &command = {})
{
    const QByteArray helpCommand = command.isEmpty() ? "raveridizi-cli" : "raveridizi-cli " + command;
    return "raveridizi-cli: " + message + "\nTry '" + helpCommand + " --help' for more information.\n";
}

void expectOutput(const QByteArray &actual, const QByteArray &expected)
{
    if (expected.endsWith(andMore))
        QVERIFY2(actual.startsWith(expected.chopped(andMore.size())), actual.constData());
    else
        QCOMPARE(actual, expected);
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void invocation_data();
    void invocation();
    void defineWithoutDatabase_data();
    void defineWithoutDatabase();

private:
    bool writeConfig(Config config);

    QTemporaryDir m_config;
    QTemporaryDir m_files;
    std::unique_ptr<DictionaryServer> m_server;
    QString m_unreachableHost;
    QString m_fixtureList;
    QString m_mossFile;
};

void TestCli::initTestCase()
{
    QVERIFY(m_config.isValid());
    QVERIFY(m_files.isValid());
    QVERIFY(QFileInfo(QStringLiteral(RAVERIDIZI_CLI)).isExecutable());
    // The child inherits it and so reads the settings written here.
    useTemporaryConfig(m_config);

    m_server = std::make_unique<DictionaryServer>();
    m_server->setHandler([](const httplib::Request &request, httplib::Response &response) {
        const std::string word = request.path.substr(request.path.rfind('/') + 1);
        if (word == "moss")
            response.set_content(mossAnswer.toStdString(), "text/xml");
        else if (word == "mose")
            response.set_content(suggestionsAnswer.toStdString(), "text/xml");
        else if (word == "broken")
            response.set_content(brokenAnswer.toStdString(), "text/xml");
        else
            response.status = 404;
    });
    {
        const DictionaryServer gone;
        m_unreachableHost = gone.host();
    }

    m_fixtureList = m_files.filePath(u"list.txt"_s);
    QVERIFY(writeFile(m_fixtureList, fixtureList));
    m_mossFile = m_files.filePath(u"moss.xml"_s);
    QVERIFY(writeFile(m_mossFile, mossAnswer));
}

bool TestCli::writeConfig(Config config)
{
    switch (config) {
    case Config::WithKey:
        return writeSettings(m_server->host());
    case Config::WithoutKey:
        return writeSettings("[General]\nDefinitionServiceHost=" + m_server->host().toUtf8() + '\n');
    case Config::ServiceWithoutKey:
        return writeSettings("[General]\nDefinitionSource=service\nDefinitionServiceHost=" + m_server->host().toUtf8()
                             + '\n');
    case Config::UnknownSource:
        return writeSettings(QByteArray("[General]\nDefinitionSource=both\n"));
    case Config::Unreachable:
        return writeSettings(m_unreachableHost);
    }
    return false;
}

void TestCli::invocation_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Config>("config");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errorOutput");
    QTest::addColumn<int>("status");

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
    row("check --all: word and containing lines", { u"check"_s, u"--all"_s, u"zyzzyva"_s },
        "ZYZZYVA\nzyzzyvas\n", {}, 0);
    row("check --all after the word: containing lines only", { u"check"_s, u"zymurg"_s, u"--all"_s },
        "zymurgies\nzymurgy\n", {}, 1);
    row("check --file: UTF-8, file order, repeats, one exact match",
        { u"check"_s, u"--all"_s, u"--file"_s, list, u"caf\u00e9"_s },
        "CAF\xc3\x89\ncaf\xc3\xa9t\xc3\xa9ria\nxcaf\xc3\xa9\nxcaf\xc3\xa9\n", {}, 0);
    row("check --file: letters outside ASCII fold", { u"check"_s, u"--file"_s, list, u"CAF\u00c9"_s },
        "CAF\xc3\x89\n", {}, 0);
    row("check: empty word matches nothing", { u"check"_s, u"--all"_s, u"--file"_s, list, QString() }, {}, {}, 1);
    row("check: word after --", { u"check"_s, u"--file"_s, list, u"--"_s, u"--all"_s }, {}, {}, 1);
    row("check --file: missing file", { u"check"_s, u"--file"_s, m_files.filePath(u"none.txt"_s), u"cat"_s },
        {}, "raveridizi-cli: The specified file was not found\n", 2);

    // The definition request, against the loopback server.
    row("define: definition text, CR LF kept", { u"define"_s, u"moss"_s }, mossText, {}, 0);
    row("define: word in capitals", { u"define"_s, u"MOSS"_s }, mossText, {}, 0);
    row("define: answer without entry", { u"define"_s, u"mose"_s }, {}, {}, 1);
    row("define --markup: the answer", { u"define"_s, u"--markup"_s, u"moss"_s }, mossAnswer, {}, 0);
    row("define --markup: answer without entry", { u"define"_s, u"mose"_s, u"--markup"_s },
        suggestionsAnswer, {}, 1);
    row("define: HTTP 404", { u"define"_s, u"gone"_s }, {},
        "raveridizi-cli: The dictionary service answered with HTTP status 404\r\nLine: 0\r\n\n", 2);
    row("define: answer not well-formed", { u"define"_s, u"broken"_s }, {}, brokenMessage, 2);
    row("define: service unreachable", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: The dictionary service could not be reached: " + andMore, 2, {}, Config::Unreachable);
    row("define: service chosen, no key", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: No key is set for the dictionary service: add DefinitionServiceKey to "
            + Raveridizi::Settings::defaultFileName().toUtf8() + '\n',
        2, {}, Config::ServiceWithoutKey);

    // Without a key, from the installed WordNet database.
    const QByteArray zymurgyText = "ZYMURGY\r\n\r\n1. (noun) the branch of chemistry concerned with fermentation "
                                   "(as in making wine or brewing or distilling)\r\n\r\n";
    row("define, no key: WordNet", { u"define"_s, u"zymurgy"_s }, zymurgyText, {}, 0, {}, Config::WithoutKey);
    row("define, no key: WordNet's base form", { u"define"_s, u"ZYMURGIES"_s }, zymurgyText, {}, 0, {},
        Config::WithoutKey);
    row("define, no key: not in WordNet", { u"define"_s, u"zyzzyvas"_s }, {}, {}, 1, {}, Config::WithoutKey);
    row("define --markup, no key: no markup", { u"define"_s, u"--markup"_s, u"moss"_s }, {},
        "raveridizi-cli: WordNet definitions have no markup: --markup needs the dictionary service "
        "(DefinitionServiceKey, and DefinitionSource auto or service, in "
            + Raveridizi::Settings::defaultFileName().toUtf8() + ")\n",
        2, {}, Config::WithoutKey);
    row("define: unknown DefinitionSource", { u"define"_s, u"moss"_s }, {},
        "raveridizi-cli: DefinitionSource in " + Raveridizi::Settings::defaultFileName().toUtf8()
            + " is \"both\": it must be auto, service or wordnet\n",
        2, {}, Config::UnknownSource);

    // The extraction, from a saved answer.
    row("extract: file", { u"extract"_s, m_mossFile }, mossText, {}, 0);
    row("extract: standard input", { u"extract"_s }, mossText, {}, 0, mossAnswer);
    row("extract: - is standard input", { u"extract"_s, u"-"_s }, mossText, {}, 0, mossAnswer);
    row("extract: answer without entry", { u"extract"_s }, {}, {}, 1, suggestionsAnswer);
    row("extract: not well-formed", { u"extract"_s, u"-"_s }, {}, brokenMessage, 2, brokenAnswer);
    row("extract: missing file", { u"extract"_s, m_files.filePath(u"none.xml"_s) }, {},
        "raveridizi-cli: The specified file was not found\n", 2);

    // Help, version and usage errors.
    row("--help", { u"--help"_s }, "Usage: raveridizi-cli [options] COMMAND [ARGS]\n" + andMore, {}, 0);
    row("check --help", { u"check"_s, u"-h"_s },
        "Usage: raveridizi-cli check [--all] [--file FILE] WORD\n" + andMore, {}, 0);
    row("define --help, key set", { u"define"_s, u"--help"_s },
        "Usage: raveridizi-cli define [--markup] WORD\n" + andMore, {}, 0);
    row("extract --help", { u"extract"_s, u"--help"_s }, "Usage: raveridizi-cli extract [FILE]\n" + andMore, {}, 0);
    row("--version", { u"--version"_s }, "raveridizi-cli " RAVERIDIZI_VERSION "\n", {}, 0);
    row("no command", {}, {}, usageError("No command given."), 2);
    row("unknown command", { u"lookup"_s, u"moss"_s }, {}, usageError("Unknown command 'lookup'."), 2);
    row("unknown option", { u"check"_s, u"--bogus"_s, u"cat"_s }, {},
        usageError("Unknown option 'bogus'.", "check"), 2);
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
}

void TestCli::invocation()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(Config, config);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errorOutput);
    QFETCH(int, status);

    QVERIFY(writeConfig(config));
    QProcess process;
    // The folder of the bundled list, which check reads by default.
    process.setWorkingDirectory(QFileInfo(QStringLiteral(RAVERIDIZI_WORD_LIST)).path());
    process.start(QStringLiteral(RAVERIDIZI_CLI), arguments);
    QVERIFY(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    const QByteArray actualOutput = process.readAllStandardOutput();
    const QByteArray actualErrorOutput = process.readAllStandardError();
    expectOutput(actualOutput, output);
    expectOutput(actualErrorOutput, errorOutput);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(process.exitCode(), status);
    // Wherever the key is set, it never shows.
    QVERIFY(!actualOutput.contains(testKey.toUtf8()));
    QVERIFY(!actualErrorOutput.contains(testKey.toUtf8()));
}

// No WordNet database (the library pointed at an empty folder): without a key
// define says how to get definitions; with WordNet chosen outright it says
// what is missing.
void TestCli::defineWithoutDatabase_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("errorOutput");

    const QByteArray fileName = Raveridizi::Settings::defaultFileName().toUtf8();
    QTest::newRow("no key either") << QByteArray("[General]\n")
                                   << "raveridizi-cli: For definitions, install the WordNet database (the "
                                      "wordnet-base package) or add DefinitionServiceKey to "
            + fileName + ".\n";
    QTest::newRow("WordNet chosen") << QByteArray("[General]\nDefinitionSource=wordnet\n")
                                    << QByteArray("raveridizi-cli: The WordNet database cannot be read from %1: "
                                                  "install the wordnet-base package\n");
}

void TestCli::defineWithoutDatabase()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, errorOutput);

    QVERIFY(writeSettings(settings));
    QTemporaryDir noDatabase;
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

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
