#include "browserlookup.h"
#include "definitionsource.h"
#include "service/definitionrequest.h"
#include "dictionaryserver.h"
#include "testsettings.h"
#include "xml/xmldocument.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace Raveridizi;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QByteArray goodAnswer =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<entry_list version=\"1.0\">\n"
    "  <entry id=\"test[1]\"><ew>test</ew><hw>test</hw><fl>noun</fl>\n"
    "    <def><sn>1</sn><dt>:a critical examination :<sx>trial</sx></dt>\n"
    "         <sn>2</sn><dt>:a means of trial</dt></def></entry>\n"
    "</entry_list>\n";

// Runs getdefinition and gives the message of what it threw ("" when nothing).
QString failureOf(const QString &word, const Settings &settings, const FetchOptions &options = {})
{
    try {
        getdefinition(word, settings, [](const QString &) {}, options);
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestDefinitionRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void url_data();
    void url();
    void wordStaysOneSegment_data();
    void wordStaysOneSegment();
    void goodAnswer();
    void answerWithoutEntry();
    void failures_data();
    void failures();
    void malformedAnswer();
    void notWellFormedAnswers_data();
    void notWellFormedAnswers();
    void noKeyNoRequest();
    void keyHiddenInParseError_data();
    void keyHiddenInParseError();
    void keyHiddenInAnswer();
    void keyHiddenBeforeAnyCut_data();
    void keyHiddenBeforeAnyCut();
    void ownWordingNeverScrubbed();
    void refusedSettings_data();
    void refusedSettings();
    void closedPort();
    void stall();
    void neverFromHttpsToHttp();
    void plainHttpServerAskedOverHttps_data();
    void plainHttpServerAskedOverHttps();
};

void TestDefinitionRequest::url_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("url");

    QTest::newRow("public service over https")
        << u"www.dictionaryapi.com"_s << u"CAT"_s
        << QByteArray("https://www.dictionaryapi.com/api/v1/references/collegiate/xml/cat?key=k-1");
    QTest::newRow("explicit http for a mirror")
        << u"http://127.0.0.1:8080"_s << u"cat"_s
        << QByteArray("http://127.0.0.1:8080/api/v1/references/collegiate/xml/cat?key=k-1");
    QTest::newRow("explicit https") << u"https://mirror.test"_s << u"Zyzzyva"_s
                                    << QByteArray("https://mirror.test/api/v1/references/collegiate/xml/zyzzyva?key=k-1");
    QTest::newRow("scheme in capitals, host as written")
        << u"HTTP://Mirror.Test:8080"_s << u"cat"_s
        << QByteArray("http://Mirror.Test:8080/api/v1/references/collegiate/xml/cat?key=k-1");
    QTest::newRow("IPv6 with a port") << u"[::1]:8080"_s << u"cat"_s
                                      << QByteArray("https://[::1]:8080/api/v1/references/collegiate/xml/cat?key=k-1");
    QTest::newRow("fully qualified name") << u"mirror.test."_s << u"cat"_s
                                          << QByteArray("https://mirror.test./api/v1/references/collegiate/xml/cat?key=k-1");
}

void TestDefinitionRequest::url()
{
    QFETCH(QString, host);
    QFETCH(QString, word);
    QFETCH(QByteArray, url);
    Settings settings;
    settings.definitionServiceHost = host;
    settings.definitionServiceKey = u"k-1"_s;
    QCOMPARE(requestUrl(settings, word), url);
}

void TestDefinitionRequest::wordStaysOneSegment_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<std::string>("path");

    QTest::newRow("capitals lowered") << u"TEST"_s << std::string("test");
    QTest::newRow("space") << u"ice cream"_s << std::string("ice%20cream");
    QTest::newRow("slash") << u"and/or"_s << std::string("and%2For");
    QTest::newRow("question mark") << u"what?x=1"_s << std::string("what%3Fx%3D1");
    QTest::newRow("number sign and ampersand") << u"a#b&key=c"_s << std::string("a%23b%26key%3Dc");
    QTest::newRow("accented capital") << u"\u00c9T\u00c9"_s << std::string("%C3%A9t%C3%A9");
    QTest::newRow("dot segments") << u".."_s << std::string("..");
}

void TestDefinitionRequest::wordStaysOneSegment()
{
    QFETCH(QString, word);
    QFETCH(std::string, path);

    DictionaryServer server;
    QCOMPARE(failureOf(word, settingsFor(server.host())), QString());
    const auto requests = server.requests();
    QCOMPARE(requests.size(), 1u);
    const std::string expectedPath = "/api/v1/references/collegiate/xml/" + path;
    QCOMPARE(requests[0].target, expectedPath + "?key=" + testKey.toStdString());
    QCOMPARE(requests[0].key, testKey.toStdString());
}

void TestDefinitionRequest::goodAnswer()
{
    DictionaryServer server;
    server.answer = ::goodAnswer;
    QString markup;
    const QString text = getdefinition(u"TEST"_s, settingsFor(server.host()),
                                       [&](const QString &xml) { markup = xml; });
    // Without a "vi" element the cross-reference after the text is not taken.
    QCOMPARE(text, u"TEST\r\n\r\n1. a critical examination; \r\n\r\n2. a means of trial\r\n\r\n"_s);
    // The whole answer, white space kept; the text is decoded, so its
    // declaration names UTF-8.
    QCOMPARE(markup, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s
                 + QString::fromUtf8(::goodAnswer.sliced(::goodAnswer.indexOf('\n') + 1)));

    // Nothing is cached: asking again asks the service again.
    getdefinition(u"test"_s, settingsFor(server.host()), [](const QString &) {});
    QCOMPARE(server.requests().size(), 2u);
}

void TestDefinitionRequest::answerWithoutEntry()
{
    DictionaryServer server;
    server.answer = "<entry_list version=\"1.0\"><suggestion>tests</suggestion><suggestion>testy</suggestion>"
                    "</entry_list>";
    QString markup;
    const QString text = getdefinition(u"tset"_s, settingsFor(server.host()),
                                       [&](const QString &xml) { markup = xml; });
    QCOMPARE(text, QString());
    QVERIFY(markup.contains(u"<suggestion>testy</suggestion>"_s));

    // Through the choice of source: no definition, and still the service's
    // text with its markup, which the window keeps showing as such.
    const DefinitionLookup lookup = lookUpDefinition({ DefinitionSource::Service }, u"tset"_s,
                                                     settingsFor(server.host()), [](const QString &) {});
    QVERIFY(!lookup.found);
    QVERIFY(lookup.hasMarkup);
}

void TestDefinitionRequest::failures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("not found") << 404 << u"The dictionary service answered with HTTP status 404\r\nLine: 0\r\n"_s;
    QTest::newRow("server error") << 500 << u"The dictionary service answered with HTTP status 500\r\nLine: 0\r\n"_s;
    QTest::newRow("redirect loop") << 302
                                   << u"The dictionary service could not be reached: Maximum (5) redirects followed"
                                      "\r\nLine: 0\r\n"_s;
}

void TestDefinitionRequest::failures()
{
    QFETCH(int, status);
    QFETCH(QString, message);

    DictionaryServer server;
    server.setHandler([&](const httplib::Request &request, httplib::Response &response) {
        response.status = status;
        if (status == 302)
            response.set_redirect(request.target); // around and around
        else
            response.set_content(::goodAnswer.toStdString(), "text/xml"); // an error page is no answer
    });
    QCOMPARE(failureOf(u"test"_s, settingsFor(server.host())), message);
    QVERIFY(!message.contains(testKey));
}

void TestDefinitionRequest::malformedAnswer()
{
    DictionaryServer server;
    server.answer = "<?xml version=\"1.0\"?>\n<entry_list><entry id=\"test[1]\"><dt>:a critical examination of "
                    "something</entry></entry_list>";
    QString markup = u"kept"_s;
    try {
        getdefinition(u"test"_s, settingsFor(server.host()), [&](const QString &xml) { markup = xml; });
        QFAIL("no error");
    } catch (const ParseError &e) {
        const QStringList parts = e.message().split(u"\r\n"_s);
        QCOMPARE(parts.size(), 3);
        QVERIFY(!parts[0].isEmpty());
        QCOMPARE(parts[1], u"Line: 2"_s);
        QCOMPARE(parts[2], u"<entry_list><entry id=\"test[1]\"><dt>:a c"_s); // 40 units
        QVERIFY(!e.message().contains(testKey));
    }
    QCOMPARE(markup, u"kept"_s); // a failed load shows nothing
}

void TestDefinitionRequest::notWellFormedAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");

    QTest::newRow("HTML page with an entity")
        << QByteArray("<!DOCTYPE html>\n<html><body>\n<p>Service&nbsp;Unavailable</p></body></html>\n")
        << u"Entity 'nbsp' not defined\r\nLine: 3\r\n<p>Service&nbsp;Unavailable</p></body></"_s;
    QTest::newRow("text after the root")
        << QByteArray("<?xml version=\"1.0\"?>\n<entry_list/>\nquota exceeded")
        << u"Extra content at the end of the document\r\nLine: 3\r\nquota exceeded"_s;
    QTest::newRow("duplicate attribute")
        << QByteArray("<entry_list>\n<entry id=\"test[1]\" id=\"test[2]\"/></entry_list>")
        << u"Attribute id redefined\r\nLine: 2\r\n<entry id=\"test[1]\" id=\"test[2]\"/></entr"_s;
    QTest::newRow("< in an attribute value")
        << QByteArray("<entry_list>\n\n<entry id=\"a<b\"/></entry_list>")
        << u"Unescaped '<' not allowed in attributes values\r\nLine: 3\r\n<entry id=\"a<b\"/></entry_list>"_s;
    QTest::newRow("declaration not at the start")
        << QByteArray("\n\n<?xml version=\"1.0\"?><entry_list/>")
        << u"XML declaration allowed only at the start of the document\r\nLine: 3\r\n<?xml version=\"1.0\"?><entry_list/>"_s;
    QTest::newRow("bytes not UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entry_list>\n<entry id=\"caf\xe9\"/></entry_list>")
        << u"Input is not proper UTF-8, indicate encoding ! Bytes: 0xE9 0x22 0x2F 0x3E\r\nLine: 3\r\n"
           "<entry id=\"caf\ufffd\"/></entry_list>"_s;
}

void TestDefinitionRequest::notWellFormedAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);

    DictionaryServer server;
    server.answer = answer;
    bool shown = false;
    try {
        getdefinition(u"test"_s, settingsFor(server.host()), [&](const QString &) { shown = true; });
        QFAIL("no error");
    } catch (const ParseError &e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY(!shown);
}

void TestDefinitionRequest::noKeyNoRequest()
{
    DictionaryServer server;
    Settings settings = settingsFor(server.host());
    settings.definitionServiceKey.clear();
    QCOMPARE(failureOf(u"test"_s, settings),
             u"No key is set for the dictionary service: add DefinitionServiceKey to "
             "/home/u/.config/Raveridizi/raveridizi.conf"_s);
    QCOMPARE(server.requests().size(), 0u);
}

// A service that echoes the key in a malformed answer: the excerpt shows
// "(key)" in its place, scrubbed before it is cut to 40 units.
void TestDefinitionRequest::keyHiddenInParseError_data()
{
    QTest::addColumn<QByteArray>("answer"); // KEY stands for the key
    QTest::addColumn<QString>("excerpt");

    QTest::newRow("echoed in full") << QByteArray("<error>Invalid key KEY</eror>")
                                    << u"<error>Invalid key (key)</eror>"_s;
    QTest::newRow("across the cut") << QByteArray("<error>The key that you sent, KEY, is not valid</eror>")
                                    << u"<error>The key that you sent, (key), is "_s;
    QTest::newRow("in capitals") << QByteArray("<error>Invalid key KEY</eror>").replace("KEY", testKey.toUpper().toUtf8())
                                 << u"<error>Invalid key (key)</eror>"_s;
}

void TestDefinitionRequest::keyHiddenInParseError()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, excerpt);

    DictionaryServer server;
    server.answer = answer.replace("KEY", testKey.toUtf8());
    const QStringList parts = failureOf(u"test"_s, settingsFor(server.host())).split(u"\r\n"_s);
    QCOMPARE(parts.size(), 3);
    QVERIFY(!parts[0].contains(testKey, Qt::CaseInsensitive));
    QCOMPARE(parts[1], u"Line: 1"_s);
    QCOMPARE(parts[2], excerpt);
}

// Neither the markup nor the definition text shows a key the answer echoes.
void TestDefinitionRequest::keyHiddenInAnswer()
{
    DictionaryServer server;
    server.answer = "<entry_list><entry id=\"" + testKey.toUtf8() + "\"><dt>:not for " + testKey.toUtf8()
        + "</dt></entry></entry_list>";
    QString markup;
    const QString text = getdefinition(u"test"_s, settingsFor(server.host()),
                                       [&](const QString &xml) { markup = xml; });
    QCOMPARE(text, u"(key)\r\n\r\n1. not for (key)\r\n\r\n"_s);
    QVERIFY(markup.contains(u"<entry id=\"(key)\"><dt>:not for (key)</dt>"_s));
    QVERIFY(!markup.contains(testKey));
}

// The reason is cut to 100 units: a key that straddles the cut is taken out
// whole first, so not even its start is left.
void TestDefinitionRequest::keyHiddenBeforeAnyCut_data()
{
    QTest::addColumn<QByteArray>("answer"); // KEY stands for the key
    QTest::addColumn<QString>("reason");

    const QByteArray padding(40, 'p');
    QTest::newRow("end tag name across the reason's cut")
        << "<a>\n</x" + padding + "KEY>"
        << u"Opening and ending tag mismatch: a line 1 and x"_s + QString::fromLatin1(padding) + u"(key)"_s;
    QTest::newRow("in capitals") << "<a>\n</x" + padding + "UPPERKEY>"
                                 << u"Opening and ending tag mismatch: a line 1 and x"_s
            + QString::fromLatin1(padding) + u"(key)"_s;
    QTest::newRow("encoding name across the reason's cut")
        << "<?xml version=\"1.0\" encoding=\"x-" + QByteArray(60, 'p') + "KEY\"?><a/>"
        << u"Unsupported encoding x-"_s + QString(60, u'p') + u"(key)"_s;
}

void TestDefinitionRequest::keyHiddenBeforeAnyCut()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, reason);

    answer.replace("UPPERKEY", testKey.toUpper().toUtf8()).replace("KEY", testKey.toUtf8());
    XmlDocument document;
    try {
        loadAnswer(document, answer, testKey);
        QFAIL("the answer loaded");
    } catch (const ParseError &e) {
        const QString message = e.message();
        QCOMPARE(message.section(u"\r\n"_s, 0, 0), reason);
        QVERIFY2(!message.contains(testKey.first(8), Qt::CaseInsensitive), qPrintable(message));
    }
}

// Only what came from outside is scrubbed: a key that reads as one of the
// program's own words leaves its messages whole.
void TestDefinitionRequest::ownWordingNeverScrubbed()
{
    Settings settings;
    {
        DictionaryServer gone;
        settings = settingsFor(gone.host());
    }
    settings.definitionServiceKey = u"dictionary"_s;
    const QString message = failureOf(u"test"_s, settings);
    QVERIFY2(message.startsWith(u"The dictionary service could not be reached: "_s), qPrintable(message));
    QVERIFY(message.endsWith(u"\r\nLine: 0\r\n"_s));
}

// Settings that would send the key somewhere the user never named, or a key
// too short to hide, are refused before anything is sent; the message says
// which setting, where, and why, and never holds the key.
void TestDefinitionRequest::refusedSettings_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value"); // as written in the file; HOST stands for the test server's
    QTest::addColumn<QString>("message");  // FILE stands for the settings file

    const auto host = [](const char *setting, const char *why) {
        return u"The setting %1 in FILE must name a host, optionally with a port and after http:// or https://, "
               "but it %2"_s.arg(QLatin1StringView(setting), QString::fromUtf8(why));
    };
    const QByteArray service = "DefinitionServiceHost";
    QTest::newRow("empty host") << service << QByteArray() << host("DefinitionServiceHost", "is empty");
    QTest::newRow("list") << service << QByteArray("HOST,evil.test") << host("DefinitionServiceHost", "holds a list");
    QTest::newRow("list in quotes")
        << service << QByteArray("\"HOST,evil.test\"") << host("DefinitionServiceHost", "holds a list");
    QTest::newRow("white space")
        << service << QByteArray("\"HOST \"") << host("DefinitionServiceHost", "holds white space");
    QTest::newRow("NUL inside brackets")
        << service << QByteArray("\"[::1\\x0]:80\"") // QSettings turns \x0 into a NUL
        << host("DefinitionServiceHost", "holds a character that cannot be printed");
    QTest::newRow("path") << service << QByteArray("HOST/x") << host("DefinitionServiceHost", "holds a path");
    QTest::newRow("path holding the key")
        << service << QByteArray("HOST/api?key=KEY") << host("DefinitionServiceHost", "holds a query");
    QTest::newRow("query") << service << QByteArray("HOST?") << host("DefinitionServiceHost", "holds a query");
    QTest::newRow("fragment")
        << service << QByteArray("\"HOST#\"") << host("DefinitionServiceHost", "holds a fragment");
    QTest::newRow("user information")
        << service << QByteArray("http://user:pass@evil.test@HOST")
        << host("DefinitionServiceHost", "holds user information");
    QTest::newRow("other scheme")
        << service << QByteArray("ftp://HOST") << host("DefinitionServiceHost", "names a scheme other than http or https");
    QTest::newRow("scheme alone") << service << QByteArray("https://") << host("DefinitionServiceHost", "names no host");
    QTest::newRow("port alone") << service << QByteArray(":8080") << host("DefinitionServiceHost", "names no host");
    QTest::newRow("port 0") << service << QByteArray("127.0.0.1:0")
                            << host("DefinitionServiceHost", "has a port that is not a number from 1 to 65535");
    QTest::newRow("port 65536") << service << QByteArray("127.0.0.1:65536")
                                << host("DefinitionServiceHost", "has a port that is not a number from 1 to 65535");
    QTest::newRow("port by name") << service << QByteArray("127.0.0.1:http")
                                  << host("DefinitionServiceHost", "has a port that is not a number from 1 to 65535");
    QTest::newRow("IPv6 without brackets")
        << service << QByteArray("::1") << host("DefinitionServiceHost", "holds an IPv6 address without its brackets");
    QTest::newRow("IPv6 not valid")
        << service << QByteArray("[::g]:80") << host("DefinitionServiceHost", "holds an IPv6 address that is not valid");
    QTest::newRow("IPv4 in brackets")
        << service << QByteArray("[127.0.0.1]:80") << host("DefinitionServiceHost", "holds an IPv6 address that is not valid");
    QTest::newRow("IPv6 with a zone")
        << service << QByteArray("[fe80::1%lo]:80") << host("DefinitionServiceHost", "holds an IPv6 address that is not valid");
    QTest::newRow("empty name between dots")
        << service << QByteArray("a..test") << host("DefinitionServiceHost", "has an empty name between dots");
    QTest::newRow("character no host has")
        << service << QByteArray("mirror!.test")
        << host("DefinitionServiceHost", "holds the character \"!\", which no host name has");
    QTest::newRow("full-width solidus")
        << service << QByteArray("mirror.test\xef\xbc\x8f" "evil.test")
        << host("DefinitionServiceHost", "holds the character \"\xef\xbc\x8f\", which no host name has");

    const QByteArray web = "WebDictionaryHost";
    QTest::newRow("empty web host") << web << QByteArray() << host("WebDictionaryHost", "is empty");
    QTest::newRow("web host with a path") << web << QByteArray("HOST/x") << host("WebDictionaryHost", "holds a path");
    QTest::newRow("web host with user information")
        << web << QByteArray("user@evil.test") << host("WebDictionaryHost", "holds user information");

    const QString shortKey = u"The setting DefinitionServiceKey in FILE is too short to be a key of the dictionary "
                             "service, whose keys have 36 characters"_s;
    QTest::newRow("one-character key") << QByteArray("DefinitionServiceKey") << QByteArray("o") << shortKey;
    QTest::newRow("seven-character key") << QByteArray("DefinitionServiceKey") << QByteArray("0123abc") << shortKey;
}

void TestDefinitionRequest::refusedSettings()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);
    QFETCH(QString, message);

    DictionaryServer server;
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"raveridizi.conf"_s);
    QByteArray lines = "[General]\n";
    const QByteArray serverHost = server.host().toUtf8().sliced(sizeof "http://" - 1);
    for (const char *name : { "DefinitionServiceHost", "DefinitionServiceKey", "WebDictionaryHost" }) {
        const QByteArray written = name == setting ? value
            : name == QByteArrayView("DefinitionServiceKey") ? testKey.toUtf8()
                                                             : server.host().toUtf8();
        lines += name + QByteArray("=")
            + QByteArray(written).replace("HOST", serverHost).replace("KEY", testKey.toUtf8()) + '\n';
    }
    QVERIFY(writeFile(fileName, lines));
    const Settings settings = Settings::load(fileName);
    message.replace(u"FILE"_s, fileName);

    QString refusal;
    try {
        if (setting == "WebDictionaryHost")
            pageUrl(settings, u"test"_s);
        else
            getdefinition(u"test"_s, settings, [](const QString &) {});
    } catch (const Error &e) {
        refusal = e.message();
    }
    QCOMPARE(refusal, message);
    QCOMPARE(server.requests().size(), 0u);
    QVERIFY(!refusal.contains(testKey));
}

void TestDefinitionRequest::closedPort()
{
    Settings settings;
    {
        DictionaryServer gone;
        settings = settingsFor(gone.host());
    }
    const QString message = failureOf(u"test"_s, settings);
    QVERIFY2(message.startsWith(u"The dictionary service could not be reached: "_s), qPrintable(message));
    QVERIFY(message.endsWith(u"\r\nLine: 0\r\n"_s));
    QVERIFY(!message.contains(testKey));
}

void TestDefinitionRequest::stall()
{
    DictionaryServer server;
    // Silent for far longer than the stall limit: the time that passes is the fault.
    server.setHandler([](const httplib::Request &, httplib::Response &) { std::this_thread::sleep_for(2500ms); });
    FetchOptions options;
    options.stallTimeout = 300ms;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(failureOf(u"test"_s, settingsFor(server.host()), options),
             u"The dictionary service stopped answering for 0.3 s\r\nLine: 0\r\n"_s);
    QVERIFY2(timer.elapsed() < 2500, "the fetch waited for the whole stall"); // bounded, not a speed goal
}

// Makes a certificate for 127.0.0.1 and its key in `dir`, as cert.pem and key.pem.
static void makeCertificate(const QTemporaryDir &dir)
{
    QProcess openssl;
    openssl.start(u"openssl"_s, { u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s,
                                  u"1"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                                  u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, dir.filePath(u"key.pem"_s),
                                  u"-out"_s, dir.filePath(u"cert.pem"_s) });
    QVERIFY(openssl.waitForFinished(60'000));
    QCOMPARE(openssl.exitCode(), 0);
}

void TestDefinitionRequest::neverFromHttpsToHttp()
{
    QTemporaryDir dir;
    makeCertificate(dir);
    if (QTest::currentTestFailed())
        return;
    const QString cert = dir.filePath(u"cert.pem"_s);
    const QString privateKey = dir.filePath(u"key.pem"_s);

    DictionaryServer plain;
    plain.answer = ::goodAnswer;
    DictionaryServer secure(QFile::encodeName(cert), QFile::encodeName(privateKey));
    FetchOptions options;
    options.caFile = QFile::encodeName(cert);

    // https itself works...
    QCOMPARE(failureOf(u"test"_s, settingsFor(secure.host()), options), QString());
    // ...but a redirect from it to http is not followed: the key would travel in the clear.
    secure.setHandler([&](const httplib::Request &request, httplib::Response &response) {
        response.set_redirect(plain.host().toStdString() + request.target);
    });
    const QString message = failureOf(u"test"_s, settingsFor(secure.host()), options);
    QVERIFY2(message.startsWith(u"The dictionary service could not be reached: "_s), qPrintable(message));
    QVERIFY(!message.contains(testKey));
    QCOMPARE(plain.requests().size(), 0u);
}

// A host given without a scheme is asked over https. A plain-HTTP mirror then
// fails in the TLS handshake, and the message says what to write instead; a
// scheme the user wrote out is left to stand on its own.
void TestDefinitionRequest::plainHttpServerAskedOverHttps_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("hinted");
    QTest::newRow("no scheme") << QString() << true;
    QTest::newRow("https written out") << u"https://"_s << false;
}

void TestDefinitionRequest::plainHttpServerAskedOverHttps()
{
    QFETCH(QString, scheme);
    QFETCH(bool, hinted);
    // Certificates of its own, so that the fetch reaches the handshake on a
    // system without the usual certificate store.
    QTemporaryDir dir;
    makeCertificate(dir);
    if (QTest::currentTestFailed())
        return;
    FetchOptions options;
    options.caFile = QFile::encodeName(dir.filePath(u"cert.pem"_s));
    DictionaryServer plain;
    plain.answer = ::goodAnswer;
    const QString authority = plain.host().section(u"://"_s, 1);
    const QString message = failureOf(u"test"_s, settingsFor(scheme + authority), options);
    QVERIFY2(message.startsWith(u"The dictionary service could not be reached: "_s), qPrintable(message));
    const QString hint = u" (a server that speaks plain HTTP needs http:// before its host name in "
                         "DefinitionServiceHost)\r\nLine: 0\r\n"_s;
    QVERIFY2(message.endsWith(hint) == hinted, qPrintable(message));
    QCOMPARE(plain.requests().size(), 0u);
}

QTEST_GUILESS_MAIN(TestDefinitionRequest)
#include "tst_definitionrequest.moc"
