#include "definitionrequest.h"
#include "dictionaryserver.h"
#include "testsettings.h"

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
    void noKeyNoRequest();
    void closedPort();
    void stall();
    void neverFromHttpsToHttp();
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
    QVERIFY(markup.startsWith(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\"><entry"_s));
    QVERIFY(markup.contains(u"<sx>trial</sx>"_s));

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
    server.setHandler([](const httplib::Request &, httplib::Response &) { std::this_thread::sleep_for(2500ms); });
    FetchOptions options;
    options.stallTimeout = 300ms;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(failureOf(u"test"_s, settingsFor(server.host()), options),
             u"The dictionary service stopped answering for 0.3 s\r\nLine: 0\r\n"_s);
    QVERIFY2(timer.elapsed() < 2500, "the fetch waited for the whole stall"); // bounded, not a speed goal
}

void TestDefinitionRequest::neverFromHttpsToHttp()
{
    QTemporaryDir dir;
    const QString cert = dir.filePath(u"cert.pem"_s);
    const QString privateKey = dir.filePath(u"key.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s, { u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s,
                                  u"1"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                                  u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, privateKey, u"-out"_s, cert });
    QVERIFY(openssl.waitForFinished(60'000));
    QCOMPARE(openssl.exitCode(), 0);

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

QTEST_GUILESS_MAIN(TestDefinitionRequest)
#include "tst_definitionrequest.moc"
