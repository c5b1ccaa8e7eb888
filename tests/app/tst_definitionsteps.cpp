/*
 * Drives the main window with key presses and checks what a word check or a lookup from the result
 * list leaves behind: the list, the definition panel, the markup in the second window, the Markup
 * button, the error box and the requests that reached a local server. The windows are the globals
 * Form1 and Form2, made anew for each test. They read the settings and the server's address when
 * they are made, so a test that changes the settings has to rebuild them. Panels are filled with
 * known text beforehand, which tells a part left alone from one that was emptied.
 */
#include "definitionlabel.h"
#include "dictionaryserver.h"
#include "errorboxcatcher.h"
#include "listbox.h"
#include "rawserver.h"
#include "testfiles.h"
#include "testsettings.h"
#include "tform1.h"
#include "tform2.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One entry with two senses. The colon that opens each dt does not reach the panel: mossText has
// the headword in capitals and the senses numbered 1 and 2.
const QByteArray mossAnswer = "<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\">"
                              "<entry id=\"moss[1]\"><hw>moss</hw><def><dt>:a small green plant</dt>"
                              "<dt>:a growth of such plants</dt></def></entry></entry_list>";
const QString mossText = u"MOSS\r\n\r\n1. a small green plant\r\n\r\n2. a growth of such plants\r\n\r\n"_s;
// A well-formed answer that has a suggestion but no entry. It counts as a successful load: the
// panel is emptied, yet there is markup to show.
const QByteArray noEntryAnswer = "<entry_list version=\"1.0\"><suggestion>mass</suggestion></entry_list>";

enum class Answer { Moss, NoEntry, NotFound, NoKey };

} // namespace

// Lets QTest keep an Answer in a data column. It has to stand outside any namespace and before the
// first addColumn<Answer>().
Q_DECLARE_METATYPE(Answer)

// The definition steps as the user meets them: Enter in the query box or in
// the result list, and what the panel, the markup and the Markup button show.
class TestDefinitionSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void checkword_data();
    void checkword();
    void missingWordFileKeepsPanel();
    void lookupdef_data();
    void lookupdef();
    void lookupdefWithoutSelection();
    void lookupdefIgnoresOtherKeysAndEmptyList();
    void lookupdefFailureChangesNothing();
    void sameWordTwiceAsksTwice();
    void checkAfterConnectionReset();
    void wordNetWithoutSettingsFile_data();
    void wordNetWithoutSettingsFile();
    void wordNetLookupdef();
    void unknownDefinitionSource();

private:
    void createWindows();
    void destroyWindows();
    void serve(Answer answer);
    void check(const QString &word);
    void setPanels(const QString &label, const QString &markup, bool buttonShown);
    void useWordNetList();

    QTemporaryDir m_config;
    QTemporaryDir m_words;
    QTemporaryDir m_wordNetWords;
    QString m_oldDir;
    DictionaryServer m_server;
};

// The configuration folder is redirected before a test writes settings, and the current folder is
// remembered because init() changes it. The word list is found through the current folder, so each
// folder used here has its own enable1.txt.
void TestDefinitionSteps::initTestCase()
{
    useTemporaryConfig(m_config);
    m_oldDir = QDir::currentPath();
    QVERIFY(writeFile(m_words.filePath(u"enable1.txt"_s), "mass\r\nmoss\r\nmosses\r\nzyzzyva"));
}

// The folder and the settings are put in place before the windows are made, because the windows
// read the settings then. The server is reset so that the tests can count requests from zero.
void TestDefinitionSteps::init()
{
    QVERIFY(QDir::setCurrent(m_words.path()));
    QVERIFY(writeSettings(m_server.host()));
    m_server.reset();
    createWindows();
}

// Qt Test runs this after a failed test too, so the next one does not inherit the windows or the
// current folder, which belongs to the whole process.
void TestDefinitionSteps::cleanup()
{
    destroyWindows();
    QDir::setCurrent(m_oldDir);
}

void TestDefinitionSteps::createWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    // The window must really be shown: isVisible() on a child such as Button1 is false while its
    // window is hidden, and the button checks would mean nothing.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// Form2 was made from Form1, so it goes first. With the pointers set to null, a second call
// deletes nothing.
void TestDefinitionSteps::destroyWindows()
{
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
}

// Prepares what the next request will meet. NoKey differs from the other cases: it changes the
// settings rather than the server, and so replaces both windows, losing whatever was set in them.
void TestDefinitionSteps::serve(Answer answer)
{
    switch (answer) {
    case Answer::Moss:
        m_server.answer = mossAnswer;
        break;
    case Answer::NoEntry:
        m_server.answer = noEntryAnswer;
        break;
    case Answer::NotFound:
        m_server.setHandler([](const httplib::Request &, httplib::Response &response) { response.status = 404; });
        break;
    case Answer::NoKey: // the service chosen outright, as without a key it would not be
        QVERIFY(writeSettings("[General]\nDefinitionSource=service\nDefinitionServiceHost="
                              + m_server.host().toUtf8() + '\n'));
        destroyWindows();
        createWindows(); // settings are read when the window is made
        break;
    }
}

// The key press is handled before keyClick() returns, including an error box that a catcher
// closes, so callers examine the result directly afterwards.
void TestDefinitionSteps::check(const QString &word)
{
    Form1->Edit1->setText(word);
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
}

// Gives the three parts a known state, so that a test can tell "kept" from "emptied" and "hidden"
// from "never shown".
void TestDefinitionSteps::setPanels(const QString &label, const QString &markup, bool buttonShown)
{
    Form1->Label1->setText(label);
    Form2->Memo1->setPlainText(markup);
    Form1->Button1->setVisible(buttonShown);
}

void TestDefinitionSteps::checkword_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("requested");

    // Must match the label text that checkword() sets, as the failure rows expect to find it still
    // there.
    const QString before = u"text before the check"_s;
    const QStringList moss{ u"MOSS"_s };
    // The request is in lower case whatever was typed: "Moss" is listed as "MOSS" but asked for as
    // "moss".
    const QStringList mossRequested{ u"/api/v1/references/collegiate/xml/moss"_s };
    // The answer as the parser serializes it: its declaration in UTF-8, one
    // line break after it and one at the end.
    const QString mossMarkup = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s
        + QString::fromUtf8(mossAnswer).mid(mossAnswer.indexOf("?>") + 2) + u'\n';
    // noEntryAnswer has no XML declaration of its own, so the whole of it follows the added one.
    const QString noEntryMarkup = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s
        + QString::fromUtf8(noEntryAnswer) + u'\n';
    const QString noKey = u"No key is set for the dictionary service: add DefinitionServiceKey to "_s
        + Raveridizi::Settings::defaultFileName() + u"."_s;

    QTest::newRow("definition found") << u"Moss"_s << Answer::Moss << moss << mossText << mossMarkup << true
                                      << QString() << mossRequested;
    // An answer without an entry empties the panel but still shows the button, since the markup
    // can be read.
    QTest::newRow("answer without entry") << u"moss"_s << Answer::NoEntry << moss << QString() << noEntryMarkup
                                          << true << QString() << mossRequested;
    // A word that is not listed is not asked about: no request goes out, the panel and markup are
    // emptied, and the button, visible before the check, is hidden.
    QTest::newRow("word not in the list") << u"moxx"_s << Answer::Moss << QStringList() << QString() << QString()
                                          << false << QString() << QStringList();
    QTest::newRow("empty query") << QString() << Answer::Moss << QStringList() << QString() << QString() << false
                                 << QString() << QStringList();
    // A failed load keeps the panel and the button as they were; the markup
    // stays emptied, and the match listed.
    QTest::newRow("load failure") << u"moss"_s << Answer::NotFound << moss << before << QString() << true
                                  << u"The dictionary service answered with HTTP status 404\r\nLine: 0\r\n"_s
                                  << mossRequested;
    // The missing key is noticed before a request is sent, so the last column is empty. The match
    // has been listed by then, and the panel keeps its earlier text.
    QTest::newRow("no key") << u"moss"_s << Answer::NoKey << moss << before << QString() << true << noKey
                            << QStringList();
}

void TestDefinitionSteps::checkword()
{
    QFETCH(QString, word);
    QFETCH(Answer, answer);
    QFETCH(QStringList, items);
    QFETCH(QString, label);
    QFETCH(QString, markup);
    QFETCH(bool, buttonShown);
    QFETCH(QString, error);
    QFETCH(QStringList, requested);

    // Comes before setPanels(), because the NoKey case makes new windows and would discard the
    // prepared texts.
    serve(answer);
    setPanels(u"text before the check"_s, u"old markup"_s, true);
    ErrorBoxCatcher catcher;
    check(word);

    // The catcher's text starts out empty, so for rows without an error this also fails if a box
    // with text appeared.
    QCOMPARE(catcher.box().text, error);
    QCOMPARE(Form1->ListBox1->items(), items);
    QCOMPARE(Form1->Label1->text(), label);
    QCOMPARE(Form2->Memo1->toPlainText(), markup);
    QCOMPARE(Form1->Button1->isVisible(), buttonShown);
    QStringList paths;
    // Paths are gathered in order of arrival, so a repeated or extra request fails the comparison
    // as well as a wrong one.
    for (const DictionaryServer::Request &request : m_server.requests())
        paths.append(QString::fromStdString(request.path));
    QCOMPARE(paths, requested);
    // The key travels in the query of the request address, so an error text that quoted the
    // address would reveal it.
    QVERIFY(!catcher.box().text.contains(testKey));
}

void TestDefinitionSteps::missingWordFileKeepsPanel()
{
    QVERIFY(QDir::setCurrent(m_config.path())); // no enable1.txt here
    setPanels(u"kept"_s, u"old markup"_s, true);
    ErrorBoxCatcher catcher;
    check(u"moss"_s);
    QCOMPARE(catcher.box().text, u"The specified file was not found."_s);
    QCOMPARE(Form1->Label1->text(), u"kept"_s);
    // The markup is emptied even though the word file could not be opened, while the label and the
    // button keep their state.
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QVERIFY(Form1->Button1->isVisible());
    QCOMPARE(m_server.requests().size(), 0u);
}

void TestDefinitionSteps::lookupdef_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("label");

    QTest::newRow("definition found") << Answer::Moss << mossText;
    QTest::newRow("answer without entry") << Answer::NoEntry << QString();
}

void TestDefinitionSteps::lookupdef()
{
    QFETCH(Answer, answer);
    QFETCH(QString, label);

    // With the box unchecked, words that merely resemble the query are listed too: "mas" gives
    // "mass" here, and "mos" elsewhere gives "moss" and "mosses".
    Form1->CheckBox1->setChecked(false);
    check(u"mas"_s); // no exact match: the button is hidden, the list has "mass"
    QCOMPARE(Form1->ListBox1->items(), QStringList{ u"mass"_s });
    QVERIFY(!Form1->Button1->isVisible());

    // Set after the check, so that this answer is met by the lookup from the list.
    serve(answer);
    Form1->ListBox1->setSelectedIndex(0);
    Form1->ListBox1->setFocus();
    QTest::keyClick(Form1->ListBox1, Qt::Key_Return);

    QCOMPARE(Form1->Label1->text(), label);
    QVERIFY(Form2->Memo1->toPlainText().contains(u"<entry_list"_s));
    QVERIFY(!Form1->Button1->isVisible()); // lookupdef leaves the button alone
    QCOMPARE(m_server.requests().back().path, std::string("/api/v1/references/collegiate/xml/mass"));
}

void TestDefinitionSteps::lookupdefWithoutSelection()
{
    Form1->CheckBox1->setChecked(false);
    m_server.answer = mossAnswer;
    check(u"moss"_s);
    const QString panel = Form1->Label1->text();
    const QString markup = Form2->Memo1->toPlainText();
    // The check has already made a request of its own, so the lookup is measured against this
    // count and not against zero.
    const auto asked = m_server.requests().size();
    QCOMPARE(Form1->ListBox1->selectedIndex(), -1);

    // The list has items but none is selected, so Enter reports index -1. The error comes before
    // the panel, the markup or the server is touched.
    ErrorBoxCatcher catcher;
    QTest::keyClick(Form1->ListBox1, Qt::Key_Return);
    QCOMPARE(catcher.box().text, u"List index out of bounds (-1)"_s);
    QCOMPARE(Form1->Label1->text(), panel);
    QCOMPARE(Form2->Memo1->toPlainText(), markup);
    QCOMPARE(m_server.requests().size(), asked);
}

// An empty list has no selection either, but Enter on it does nothing, unlike Enter on a filled
// list without a selection, which opens an error box.
void TestDefinitionSteps::lookupdefIgnoresOtherKeysAndEmptyList()
{
    setPanels(u"kept"_s, u"old markup"_s, false);
    ErrorBoxCatcher catcher;
    QTest::keyClick(Form1->ListBox1, Qt::Key_Return); // empty list: nothing happens
    QVERIFY(!catcher.box().shown);

    Form1->CheckBox1->setChecked(false);
    check(u"moss"_s);
    const auto asked = m_server.requests().size();
    // An item is selected so that the keys below have a word they could look up; that they send no
    // request is then due to the keys themselves.
    Form1->ListBox1->setSelectedIndex(0);
    QTest::keyClick(Form1->ListBox1, Qt::Key_M);
    QTest::keyClick(Form1->ListBox1, Qt::Key_Space);
    QCOMPARE(m_server.requests().size(), asked);
    QVERIFY(!catcher.box().shown);
}

void TestDefinitionSteps::lookupdefFailureChangesNothing()
{
    m_server.answer = mossAnswer;
    check(u"moss"_s);
    Form1->ListBox1->setSelectedIndex(0);
    // The server fails from here on, after the check has filled the panel, the markup and the
    // button. A failed lookup must leave those in place, whereas a failed check empties the
    // markup.
    serve(Answer::NotFound);

    ErrorBoxCatcher catcher;
    QTest::keyClick(Form1->ListBox1, Qt::Key_Return);
    QCOMPARE(catcher.box().text, u"The dictionary service answered with HTTP status 404\r\nLine: 0\r\n"_s);
    QCOMPARE(Form1->Label1->text(), mossText);
    QVERIFY(Form2->Memo1->toPlainText().contains(u"moss[1]"_s));
    QVERIFY(Form1->Button1->isVisible());
    QCOMPARE(Form1->ListBox1->items(), QStringList{ u"MOSS"_s });
    QCOMPARE(Form1->ListBox1->selectedIndex(), 0);
}

// Answers are not remembered between lookups: the check, the second Enter in the query box and
// Enter on the listed "MOSS" make three requests, with the same lower-case word in each.
void TestDefinitionSteps::sameWordTwiceAsksTwice()
{
    m_server.answer = mossAnswer;
    check(u"moss"_s);
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    Form1->ListBox1->setSelectedIndex(0);
    QTest::keyClick(Form1->ListBox1, Qt::Key_Return); // the listed capitals ask the same
    const auto requests = m_server.requests();
    QCOMPARE(requests.size(), 3u);
    for (const auto &request : requests)
        QCOMPARE(request.target, "/api/v1/references/collegiate/xml/moss?key=" + testKey.toStdString());
}

void TestDefinitionSteps::checkAfterConnectionReset()
{
    RawServer service;
    // The connection is reset without a reply, so the failure lies in the transport and not in an
    // HTTP status.
    service.setReply({}, RawServer::Ending::Reset);
    QVERIFY(writeSettings(service.host()));
    destroyWindows();
    createWindows();

    ErrorBoxCatcher resetCatcher;
    check(u"moss"_s);
    QCOMPARE(resetCatcher.box().text,
             u"The dictionary service could not be reached: Recv failure: Connection reset by peer\r\nLine: 0\r\n"_s);

    // The window goes on as before: the next check lists, fetches and shows.
    service.setReply(RawServer::ok(mossAnswer), RawServer::Ending::Close);
    ErrorBoxCatcher catcher;
    Form1->CheckBox1->setChecked(false);
    check(u"mos"_s);
    QCOMPARE(Form1->ListBox1->items(), (QStringList{ u"moss"_s, u"mosses"_s }));
    check(u"moss"_s);
    QVERIFY(!catcher.box().shown);
    // The exact match is now listed in capitals, which sets it apart from "mosses"; after "mos"
    // both words were in lower case.
    QCOMPARE(Form1->ListBox1->items(), (QStringList{ u"MOSS"_s, u"mosses"_s }));
    QCOMPARE(Form1->Label1->text(), mossText);
    QVERIFY(Form1->Button1->isVisible());
}

// A fresh user's window: no settings file, so no key, and definitions from
// the installed WordNet database; a list with the words WordNet is tried on.
void TestDefinitionSteps::useWordNetList()
{
    // Removes the settings that init() wrote. The windows are rebuilt last, as they would
    // otherwise go on with the server's settings and the old folder's list.
    QFile::remove(Raveridizi::Settings::defaultFileName());
    QVERIFY(writeFile(m_wordNetWords.filePath(u"enable1.txt"_s),
                      "moss\r\nmosses\r\nzymurgies\r\nzymurgy\r\nzyzzyva\r\nzyzzyvas\r\n"));
    QVERIFY(QDir::setCurrent(m_wordNetWords.path()));
    destroyWindows();
    createWindows();
}

void TestDefinitionSteps::wordNetWithoutSettingsFile_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("label");

    const QString zymurgy = u"ZYMURGY\r\n\r\n1. (noun) the branch of chemistry concerned with fermentation "
                            "(as in making wine or brewing or distilling)\r\n\r\n"_s;
    QTest::newRow("base form") << u"zymurgy"_s << zymurgy;
    // An inflected word gets a line naming its base form, followed by the base form's whole entry:
    // "Zymurgies" leads to ZYMURGY.
    QTest::newRow("plural: the base form's entry") << u"Zymurgies"_s << u"ZYMURGIES: plural of ZYMURGY\r\n\r\n"_s + zymurgy;
    // A listed word without a definition is not an error: the panel says so itself and no box
    // opens.
    QTest::newRow("listed word no dictionary has") << u"zyzzyvas"_s
                                                   << u"No definition of ZYZZYVAS in WordNet or GCIDE."_s;
    // A word missing from the list leaves the panel empty, without the "No definition" message of
    // the row above.
    QTest::newRow("word not in the list") << u"zymurg"_s << QString();
}

// No request, no error box; the panel shows WordNet's text, and there is no
// markup for the button to show.
void TestDefinitionSteps::wordNetWithoutSettingsFile()
{
    QFETCH(QString, word);
    QFETCH(QString, label);

    useWordNetList();
    // Follows useWordNetList(), which replaces the windows. The button is made visible so that
    // hiding it can be seen.
    setPanels(u"text before the check"_s, u"old markup"_s, true);
    ErrorBoxCatcher catcher;
    check(word);

    QVERIFY(!catcher.box().shown);
    QCOMPARE(Form1->Label1->text(), label);
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QVERIFY(!Form1->Button1->isVisible());
    QCOMPARE(m_server.requests().size(), 0u);
}

void TestDefinitionSteps::wordNetLookupdef()
{
    useWordNetList();
    Form1->CheckBox1->setChecked(false);
    check(u"mos"_s);
    QCOMPARE(Form1->ListBox1->items(), (QStringList{ u"moss"_s, u"mosses"_s }));
    setPanels(u"text before"_s, u"old markup"_s, true);

    ErrorBoxCatcher catcher;
    // Index 1 is "mosses", a plural, so the lookup has to reach the entry of its base form.
    Form1->ListBox1->setSelectedIndex(1);
    Form1->ListBox1->setFocus();
    QTest::keyClick(Form1->ListBox1, Qt::Key_Return);

    QVERIFY(!catcher.box().shown);
    // Compares the beginning alone, so that further senses in the installed database do not
    // matter; a failure prints the whole panel.
    QVERIFY2(Form1->Label1->text().startsWith(
                 u"MOSSES: plural of MOSS\r\n\r\nMOSS\r\n\r\n1. (noun) tiny leafy-stemmed flowerless plants\r\n\r\n"_s),
             qPrintable(Form1->Label1->text()));
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    // A WordNet lookup hides the button, whereas a lookup through the service leaves it as it was:
    // there is no markup to show here.
    QVERIFY(!Form1->Button1->isVisible());
    QCOMPARE(m_server.requests().size(), 0u);
}

// The check itself still lists; the definition step stops with the error.
void TestDefinitionSteps::unknownDefinitionSource()
{
    // A key is given, so the error can only concern the source name, "offline", which is not among
    // the accepted ones.
    QVERIFY(writeSettings("[General]\nDefinitionSource=offline\nDefinitionServiceKey=" + testKey.toUtf8() + '\n'));
    destroyWindows();
    createWindows();
    setPanels(u"text before the check"_s, QString(), true);
    ErrorBoxCatcher catcher;
    check(u"moss"_s);

    QCOMPARE(catcher.box().text, u"DefinitionSource in %1 is \"offline\": it must be auto, service, dict, wordnet or gcide."_s
                                     .arg(Raveridizi::Settings::defaultFileName()));
    QCOMPARE(Form1->ListBox1->items(), QStringList{ u"MOSS"_s });
    QCOMPARE(Form1->Label1->text(), u"text before the check"_s);
    // The source is rejected before a request is made, although the server is running.
    QCOMPARE(m_server.requests().size(), 0u);
}

QTEST_MAIN(TestDefinitionSteps)
#include "tst_definitionsteps.moc"
