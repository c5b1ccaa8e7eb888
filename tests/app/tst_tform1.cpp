#include "definitionlabel.h"
#include "dictionaryserver.h"
#include "errorboxcatcher.h"
#include "listbox.h"
#include "testsettings.h"
#include "tform1.h"
#include "tform2.h"
#include "urlrecorder.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// A small word list written as the game's list is: CR LF line ends, no final one.
static const QByteArray words = "cat\r\ndog\r\ncatalog\r\nCAT\r\nconcat\r\nconcat\r\n\xc3\xa9\r\nstra\xc3\x9f"
                                "e\r\nzyzzyva";

class TestTForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void initialState();
    void usageTextNamesTheSite_data();
    void usageTextNamesTheSite();
    void geometry_data();
    void geometry();
    void tabOrder();
    void check_data();
    void check();
    void otherKeysOnlyType();
    void keypadEnterChecks();
    void sameWordTwice();
    void queryLongerThanQtsDefaultLimit();
    void missingFileIsReported();
    void fullListIsReported();
    void activationFocusesQuery();
    void doubleClickWithoutSelection_data();
    void doubleClickWithoutSelection();
    void doubleClickOpensPage_data();
    void doubleClickOpensPage();
    void desktopThatCannotOpen();
    void unfitWebHostIsReported();
    void unreadableSettingsAreReported_data();
    void unreadableSettingsAreReported();

    void selectionHiddenWhileInactive();
    void answerOfMegabytes();

private:
    void doubleClick(int row);

    void writeWords(const QByteArray &content);
    void enter(const QString &text);

    QTemporaryDir m_config{ QDir::tempPath() + u"/R&D-XXXXXX"_s }; // an "&" the panel must show as it is
    DictionaryServer m_server; // answers every lookup with no entry
    QTemporaryDir m_dir;
    QString m_oldDir;
    TForm1 *m_form = nullptr;
};

void TestTForm1::initTestCase()
{
    useTemporaryConfig(m_config);
    QVERIFY(writeSettings(m_server.host()));
}

void TestTForm1::init()
{
    QVERIFY(m_dir.isValid());
    m_oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    writeWords(words);
    m_form = Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestTForm1::cleanup()
{
    delete Form2;
    Form2 = nullptr;
    delete m_form;
    Form1 = m_form = nullptr;
    QDir::setCurrent(m_oldDir);
}

void TestTForm1::writeWords(const QByteArray &content)
{
    QVERIFY(writeFile(m_dir.filePath(u"enable1.txt"_s), content));
}

void TestTForm1::enter(const QString &text)
{
    m_form->Edit1->setFocus();
    m_form->Edit1->setText(text);
    QTest::keyClick(m_form->Edit1, Qt::Key_Return);
}

void TestTForm1::initialState()
{
    QCOMPARE(m_form->windowTitle(), u"Raveridizi 1.0 beta :: by Deruzazi"_s);
    QCOMPARE(m_form->Edit1->text(), u"Enter your word here"_s);
    QCOMPARE(m_form->ListBox1->count(), 0);
    QVERIFY(m_form->CheckBox1->isChecked());
    QCOMPARE(m_form->CheckBox1->text(), u"Only check word availability"_s);
    QCOMPARE(m_form->Button1->text(), u"Markup"_s);
    QVERIFY(m_form->Button1->isHidden());
    QVERIFY(m_form->Label1->text().startsWith(u"A word shown in CAPS"_s));
    // The settings name dictionary.test as the web dictionary.
    QVERIFY(m_form->Label1->text().contains(u"open its definition in dictionary.test in your browser."_s));
    QVERIFY(m_form->Label1->wordWrap());
    QVERIFY(!m_form->windowIcon().isNull());

    // Fixed size, minimise and close only.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void TestTForm1::usageTextNamesTheSite_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("named");

    QTest::newRow("default host") << u"www.thefreedictionary.com"_s << u"TheFreeDictionary"_s;
    QTest::newRow("default host, other case") << u"WWW.TheFreeDictionary.COM"_s << u"TheFreeDictionary"_s;
    QTest::newRow("other host") << u"www.merriam-webster.com"_s << u"www.merriam-webster.com"_s;
    QTest::newRow("other host, with port") << u"Dictionary.test:8080"_s << u"Dictionary.test:8080"_s;
    QTest::newRow("default host with another prefix") << u"thefreedictionary.com"_s << u"thefreedictionary.com"_s;
    QTest::newRow("ampersand drawn as written") << u"a&b.test"_s << u"a&&b.test"_s;
}

void TestTForm1::usageTextNamesTheSite()
{
    QFETCH(QString, host);
    QFETCH(QString, named);

    const QString text = TForm1::usageText(host);
    QVERIFY2(text.contains(u"Double click any word to open its definition in "_s + named + u" in your browser."_s),
             qPrintable(text));
    QVERIFY(text.startsWith(u"A word shown in CAPS means it is present in the game's dictionary. "_s));
    QVERIFY(text.endsWith(u"it will be shown in place of this text."_s));
}

void TestTForm1::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("Label1") << u"Label1"_s << QRect(296, 56, 249, 337);
    QTest::newRow("Edit1") << u"Edit1"_s << QRect(24, 24, 241, 21);
    QTest::newRow("ListBox1") << u"ListBox1"_s << QRect(24, 56, 241, 337);
    QTest::newRow("CheckBox1") << u"CheckBox1"_s << QRect(24, 399, 193, 17);
    QTest::newRow("Button1") << u"Button1"_s << QRect(296, 16, 81, 25);
}

void TestTForm1::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);

    QCOMPARE(m_form->logicalDpiY(), 96); // the layout's own resolution
    QCOMPARE(m_form->size(), QSize(584, 419));
    auto *control = m_form->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

void TestTForm1::tabOrder()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_form->Edit1->setFocus();

    const auto tabTo = [&](QWidget *expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == expected;
    };
    // The hidden button is skipped; once shown it takes its turn.
    QVERIFY(tabTo(m_form->ListBox1));
    QVERIFY(tabTo(m_form->CheckBox1));
    QVERIFY(tabTo(m_form->Edit1));
    QCOMPARE(m_form->Edit1->selectedText(), m_form->Edit1->text()); // Tab selects it all

    m_form->Button1->show();
    QVERIFY(tabTo(m_form->ListBox1));
    QVERIFY(tabTo(m_form->CheckBox1));
    QVERIFY(tabTo(m_form->Button1));
    QVERIFY(tabTo(m_form->Edit1));
}

void TestTForm1::check_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("onlyExact");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("exact, ticked") << u"cat"_s << true << QStringList{ u"CAT"_s };
    QTest::newRow("exact, unticked") << u"cat"_s << false
                                     << QStringList{ u"CAT"_s, u"catalog"_s, u"concat"_s, u"concat"_s };
    QTest::newRow("mixed case") << u"CaT"_s << false
                                << QStringList{ u"CAT"_s, u"catalog"_s, u"concat"_s, u"concat"_s };
    QTest::newRow("only containing") << u"at"_s << false
                                     << QStringList{ u"cat"_s, u"catalog"_s, u"CAT"_s, u"concat"_s, u"concat"_s };
    QTest::newRow("absent, ticked") << u"at"_s << true << QStringList{};
    QTest::newRow("accented") << u"\u00e9"_s << false << QStringList{ u"\u00c9"_s };
    QTest::newRow("sharp s kept") << u"STRA\u00dfE"_s << true << QStringList{ u"STRA\u00dfE"_s };
    QTest::newRow("empty query") << QString() << false << QStringList{};
    QTest::newRow("trailing space") << u"cat "_s << false << QStringList{};
}

void TestTForm1::check()
{
    QFETCH(QString, query);
    QFETCH(bool, onlyExact);
    QFETCH(QStringList, items);

    m_form->CheckBox1->setChecked(onlyExact);
    enter(query);
    QCOMPARE(m_form->ListBox1->items(), items);
    QCOMPARE(m_form->ListBox1->selectedIndex(), -1);
    QCOMPARE(m_form->Edit1->text(), query); // Enter does not change the box
}

void TestTForm1::otherKeysOnlyType()
{
    enter(u"dog"_s);
    QCOMPARE(m_form->ListBox1->items(), QStringList{ u"DOG"_s });
    QTest::keyClicks(m_form->Edit1, u"cat"_s);
    QTest::keyClick(m_form->Edit1, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(m_form->ListBox1->items(), QStringList{ u"DOG"_s }); // no new search
}

void TestTForm1::keypadEnterChecks()
{
    m_form->Edit1->setText(u"zyzzyva"_s);
    QTest::keyClick(m_form->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_form->ListBox1->items(), QStringList{ u"ZYZZYVA"_s });
}

void TestTForm1::sameWordTwice()
{
    m_form->CheckBox1->setChecked(false);
    enter(u"dog"_s);
    const QStringList first = m_form->ListBox1->items();
    // The file is read afresh on every check.
    writeWords("dog\r\nhotdog");
    QTest::keyClick(m_form->Edit1, Qt::Key_Return);
    QCOMPARE(first, QStringList{ u"DOG"_s });
    QCOMPARE(m_form->ListBox1->items(), (QStringList{ u"DOG"_s, u"hotdog"_s }));
}

void TestTForm1::queryLongerThanQtsDefaultLimit()
{
    const QString query(40'000, u'q');
    // Lines that hold the query only if none of it was cut off (no exact
    // match: that would send the word to the dictionary service).
    writeWords("x" + QByteArray(40'000, 'q') + "\r\n" + QByteArray(32'767, 'q') + "x\r\n"
               + QByteArray(40'001, 'q'));
    m_form->CheckBox1->setChecked(false);
    enter(query);
    QCOMPARE(m_form->Edit1->text().size(), query.size());
    const QStringList items = m_form->ListBox1->items();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0), u"x"_s + query);
    QCOMPARE(items.at(1), QString(40'001, u'q'));

    // Typed past the old limit, the box keeps taking characters.
    m_form->Edit1->end(false);
    QTest::keyClicks(m_form->Edit1, u"xy"_s);
    QCOMPARE(m_form->Edit1->text(), query + u"xy"_s);
}

void TestTForm1::missingFileIsReported()
{
    enter(u"cat"_s);
    QCOMPARE(m_form->ListBox1->count(), 1);
    QVERIFY(QFile::remove(m_dir.filePath(u"enable1.txt"_s)));

    ErrorBoxCatcher catcher;
    QTest::keyClick(m_form->Edit1, Qt::Key_Return);
    QVERIFY(catcher.box().shown);
    QCOMPARE(catcher.box().text, u"The specified file was not found."_s);
    QCOMPARE(catcher.box().caption, u"tst_tform1"_s);
    QCOMPARE(catcher.box().owner, m_form);
    QCOMPARE(m_form->ListBox1->count(), 0);

    // The program goes on: the next check works once the file is back.
    writeWords(words);
    QTest::keyClick(m_form->Edit1, Qt::Key_Return);
    QCOMPARE(m_form->ListBox1->items(), QStringList{ u"CAT"_s });
}

void TestTForm1::fullListIsReported()
{
    m_form->CheckBox1->setChecked(false);
    m_form->ListBox1->setCapacity(2);
    ErrorBoxCatcher catcher;
    enter(u"cat"_s);
    QCOMPARE(catcher.box().text, u"Unable to insert a line."_s);
    QCOMPARE(m_form->ListBox1->items(), (QStringList{ u"catalog"_s, u"concat"_s }));
}

void TestTForm1::activationFocusesQuery()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_form->ListBox1->setFocus();
    m_form->Edit1->deselect();

    m_form->AppOnActivate(nullptr);
    QCOMPARE(QApplication::focusWidget(), m_form->Edit1);
    QCOMPARE(m_form->Edit1->selectedText(), u"Enter your word here"_s);

    // Hidden in the tray: the focus is left alone.
    m_form->ListBox1->setFocus();
    m_form->hide();
    m_form->AppOnActivate(nullptr);
    QCOMPARE(m_form->focusWidget(), m_form->ListBox1);
}

// The query box's selection does not show while another window is active,
// as a native edit's does not, and is back, unchanged, when the window is
// active again. What is drawn is compared with the box drawn without a
// selection.
void TestTForm1::selectionHiddenWhileInactive()
{
    QLineEdit *edit = m_form->Edit1;
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    QCoreApplication::sendPostedEvents(); // the program's activation, which selects all
    edit->setFocus();
    edit->setSelection(6, 4); // "your"
    const auto drawn = [&] { return edit->grab().toImage(); };
    const QImage selected = drawn();

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_form->isActiveWindow());
    QCOMPARE(edit->selectedText(), u"your"_s);
    const QImage inactive = drawn();
    edit->deselect();
    QCOMPARE(inactive, drawn());
    edit->setSelection(6, 4);

    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    QCOMPARE(edit->selectedText(), u"your"_s);
    QCOMPARE(drawn(), selected);
    edit->deselect();
    QVERIFY(drawn() != selected);
}

// The service's answer is set as it comes, but for one far longer than any
// real entry: its start, cut at a word with "…", then the line on the senses
// left out, so that the window lays out no more than a real entry.
void TestTForm1::answerOfMegabytes()
{
    QByteArray huge = "lorem";
    while (huge.size() < 5 * 1024 * 1024)
        huge += " lorem";
    m_server.answer = "<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\"><entry id=\"cat\">"
                      "<hw>cat</hw><def><dt>:a small one</dt><dt>:" + huge + "</dt><dt>:a third</dt></def></entry>"
                      "</entry_list>";
    ErrorBoxCatcher catcher;
    enter(u"cat"_s);
    QVERIFY2(!catcher.box().shown, qPrintable(catcher.box().text));
    const QString shown = m_form->Label1->shownText();
    QVERIFY2(shown.startsWith(u"CAT\n\n1. a small one\n\n2. lorem lorem"_s), qPrintable(shown.left(100)));
    QVERIFY2(shown.endsWith(u" lorem\u2026\n\n2 more senses: raveridizi-cli define cat"_s), qPrintable(shown.right(100)));
    QVERIFY(shown.size() <= Raveridizi::DefinitionLabel::textLimit + 100);
}

// A double-click on the list's row `row`, or below the last row for -1.
void TestTForm1::doubleClick(int row)
{
    QWidget *viewport = m_form->ListBox1->viewport();
    const QRect rect = row < 0 ? QRect(0, viewport->height() - 10, viewport->width(), 10)
                               : m_form->ListBox1->visualRect(m_form->ListBox1->model()->index(row, 0));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rect.center());
}

void TestTForm1::doubleClickWithoutSelection_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("count");

    QTest::newRow("empty list") << QString() << 0;
    QTest::newRow("filled, nothing selected") << u"cat"_s << 4;
}

// Nothing selected: reading the item fails, and nothing is opened.
void TestTForm1::doubleClickWithoutSelection()
{
    QFETCH(QString, query);
    QFETCH(int, count);

    UrlRecorder browser;
    QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"http"_s); });
    m_form->CheckBox1->setChecked(false);
    enter(query);
    QCOMPARE(m_form->ListBox1->count(), count);

    ErrorBoxCatcher catcher;
    doubleClick(-1);
    QVERIFY(catcher.box().shown);
    QCOMPARE(catcher.box().text, u"List index out of bounds (-1)"_s);
    QCOMPARE(catcher.box().owner, m_form);
    QVERIFY(browser.opened.isEmpty());
}

void TestTForm1::doubleClickOpensPage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("url");

    QTest::newRow("exact match, in capitals") << words << u"cat"_s << 0 << QByteArray("http://dictionary.test/cat");
    QTest::newRow("line as the file has it") << words << u"cat"_s << 1 << QByteArray("http://dictionary.test/catalog");
    QTest::newRow("accented") << words << u"\u00e9"_s << 0 << QByteArray("http://dictionary.test/%C3%A9");
    QTest::newRow("slash and space") << QByteArray("and/or ice") << u"and/or ice"_s << 0
                                     << QByteArray("http://dictionary.test/and%2For%20ice");
    QTest::newRow("percent, encoded once") << QByteArray("100%") << u"100%"_s << 0
                                           << QByteArray("http://dictionary.test/100%25");
    QTest::newRow("query and fragment marks") << QByteArray("Why?#1") << u"why?#1"_s << 0
                                              << QByteArray("http://dictionary.test/why%3F%231");
}

// Exactly the address built, untouched by QUrl, once per double-click; one
// below the last line opens the selected word again.
void TestTForm1::doubleClickOpensPage()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QByteArray, url);

    writeWords(file);
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"http"_s); });
    m_form->CheckBox1->setChecked(false);
    enter(query);
    const QStringList items = m_form->ListBox1->items();

    ErrorBoxCatcher catcher;
    doubleClick(row);
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.front().toEncoded(), url);
    doubleClick(row);
    QCOMPARE(browser.opened.size(), 2);
    QCOMPARE(browser.opened.back().toEncoded(), url);
    // Below the last line the selection stays: the selected word opens.
    doubleClick(-1);
    QCOMPARE(browser.opened.size(), 3);
    QCOMPARE(browser.opened.back().toEncoded(), url);
    QVERIFY(!catcher.box().shown);
    QCOMPARE(m_form->ListBox1->items(), items);
}

// The offscreen desktop opens nothing: the program says nothing either.
void TestTForm1::desktopThatCannotOpen()
{
    enter(u"cat"_s);
    const QString label = m_form->Label1->text();
    ErrorBoxCatcher catcher;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"openUrl.*dictionary.test/cat"_s));
    doubleClick(0);
    QVERIFY(!catcher.box().shown);
    QCOMPARE(m_form->ListBox1->items(), QStringList{ u"CAT"_s });
    QCOMPARE(m_form->Label1->text(), label);
}

// An unfit WebDictionaryHost opens nothing, and the error box says why.
void TestTForm1::unfitWebHostIsReported()
{
    QVERIFY(writeSettings(m_server.host(), testKey, u"dictionary.test/pages"_s));
    const auto restore = qScopeGuard([&] { QVERIFY(writeSettings(m_server.host())); });
    cleanup(); // a new window reads the settings anew
    init();

    UrlRecorder browser;
    QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"http"_s); });
    enter(u"cat"_s);
    ErrorBoxCatcher catcher;
    doubleClick(0);
    QVERIFY(catcher.box().shown);
    QCOMPARE(catcher.box().text, u"The setting WebDictionaryHost in %1 must name a host, optionally with a port and "
                                 "after http:// or https://, but it holds a path."_s
                                     .arg(Raveridizi::Settings::defaultFileName()));
    QVERIFY(browser.opened.isEmpty());
    QCOMPARE(m_form->ListBox1->items(), QStringList{ u"CAT"_s });
}

// A settings file that is there but cannot be read, or is no file at all,
// must not block the start (a FIFO would, in open()) nor be passed over (the
// key in it would be lost without a word): the panel and every lookup say so.
void TestTForm1::unreadableSettingsAreReported_data()
{
    addUnreadableSettingsRows();
}

void TestTForm1::unreadableSettingsAreReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString fileName = Raveridizi::Settings::defaultFileName();
    QVERIFY(QFile::remove(fileName));
    const auto restore = qScopeGuard([&] {
        QDir().rmdir(fileName);
        QFile::remove(fileName);
        QVERIFY(writeSettings(m_server.host()));
    });
    QVERIFY(makeUnreadableSettings(kind, fileName));
    cleanup(); // a new window reads the settings anew
    init();

    const QString shown = message.arg(fileName) + u'.';
    QCOMPARE(m_form->Label1->shownText(), shown);
    {
        ErrorBoxCatcher catcher;
        enter(u"cat"_s);
        QVERIFY(catcher.box().shown);
        QCOMPARE(catcher.box().text, shown);
        QCOMPARE(m_form->ListBox1->items(), QStringList{ u"CAT"_s });
    }
    ErrorBoxCatcher lookupCatcher;
    doubleClick(0);
    QVERIFY(lookupCatcher.box().shown);
    QCOMPARE(lookupCatcher.box().text, shown);
}

QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
