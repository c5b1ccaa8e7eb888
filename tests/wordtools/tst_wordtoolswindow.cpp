#include "definitionpanel.h"
#include "dictionaryserver.h"
#include "plainwordlist.h"
#include "rawserver.h"
#include "resultmodel.h"
#include "testsettings.h"
#include "urlrecorder.h"
#include "windowdriver.h"
#include "wordtoolswindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using Raveridizi::DefinitionPanel;
using Raveridizi::QueryMode;
using Raveridizi::ResultModel;
using Raveridizi::WordToolsWindow;

Q_DECLARE_METATYPE(Raveridizi::QueryMode)

class TestWordToolsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void badPatternKeepsLastResults();
    void newerQueryOvertakesSlowOne();
    void overtakenScanStops();
    void copyAndSave();
    void keyboard();
    void spokenRows();
    void wordListErrors();
    void overlongLineLeftOut();
    void openedListIsRemembered();
    void unreadableSettings();
    void definitionOfSelection();
    void definitionOfMegabytes();
    void closedDuringLookup();
    void openPage();

private:
    // Types the query in `mode` and waits for its result.
    bool query(QueryMode mode, const QString &text);
    QStringList listedWords() const;
    template <typename T>
    T *child(const char *name) const { return m_window->findChild<T *>(QLatin1StringView(name)); }

    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    QString m_listFile;
    QStringList m_lines;
    DictionaryServer m_server;
    std::unique_ptr<WordToolsWindow> m_window;
};

void TestWordToolsWindow::initTestCase()
{
    QVERIFY(m_config.isValid() && m_dir.isValid());
    useTemporaryConfig(m_config);
    m_listFile = m_dir.filePath(u"list.txt"_s);
    QVERIFY(writeFile(m_listFile, fixtureWords));
    m_lines = PlainWordList::linesOf(m_listFile);
}

void TestWordToolsWindow::init()
{
    QVERIFY(writeSettings(u"[General]\nDefinitionServiceHost=%1\nDefinitionServiceKey=%2\nWordList=%3\n"_s
                              .arg(m_server.host(), testKey, m_listFile)
                              .toUtf8()));
    m_window = std::make_unique<WordToolsWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->runner()->index());
}

void TestWordToolsWindow::cleanup()
{
    m_window.reset();
    m_server.reset();
}

bool TestWordToolsWindow::query(QueryMode mode, const QString &text)
{
    return typeQuery(*m_window, mode, text);
}

QStringList TestWordToolsWindow::listedWords() const
{
    return ::listedWords(*m_window);
}

void TestWordToolsWindow::modes_data()
{
    QTest::addColumn<QueryMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("anagram") << QueryMode::Anagram << u"tab"_s;
    QTest::newRow("anagram lower and upper") << QueryMode::Anagram << u"TaEbS"_s;
    QTest::newRow("anagram blank") << QueryMode::Anagram << u"b?t"_s;
    QTest::newRow("anagram none") << QueryMode::Anagram << u"qqq"_s;
    QTest::newRow("subanagram") << QueryMode::Subanagram << u"beats"_s;
    QTest::newRow("subanagram blanks") << QueryMode::Subanagram << u"a??"_s;
    QTest::newRow("pattern") << QueryMode::Pattern << u"?at"_s;
    QTest::newRow("pattern star") << QueryMode::Pattern << u"*"_s;
    QTest::newRow("pattern class") << QueryMode::Pattern << u"[bc]*t"_s;
    QTest::newRow("pattern negated") << QueryMode::Pattern << u"[^b]a?"_s;
    QTest::newRow("pattern beyond ascii") << QueryMode::Pattern << u"caf?"_s;
    QTest::newRow("hooks") << QueryMode::Hooks << u"at"_s;
}

// Each mode against the plain reference scan: the same words, in the
// window's order, each with its hooks.
void TestWordToolsWindow::modes()
{
    QFETCH(QueryMode, mode);
    QFETCH(QString, text);
    QVERIFY(query(mode, text));

    QStringList expected;
    switch (mode) {
    case QueryMode::Anagram:
    case QueryMode::Subanagram:
        expected = PlainWordList::anagrams(m_lines, text, mode == QueryMode::Subanagram);
        break;
    case QueryMode::Pattern:
        expected = PlainWordList::search(m_lines, text);
        break;
    default:
        expected = { text };
        break;
    }
    for (QString &word : expected)
        word = PlainWordList::upperCased(word);
    std::stable_sort(expected.begin(), expected.end(), [&](const QString &a, const QString &b) {
        if (mode != QueryMode::Pattern && a.size() != b.size())
            return a.size() > b.size();
        return a < b;
    });
    expected.removeDuplicates();
    QCOMPARE(listedWords(), expected);
    QCOMPARE(child<QLabel>("count")->text(), expected.size() == 1 ? u"1 word"_s : u"%1 words"_s.arg(expected.size()));
    for (int row = 0; row < expected.size(); ++row) {
        const QString word = expected[row];
        QCOMPARE(m_window->model()->index(row, ResultModel::FrontHooks).data().toString(),
                 PlainWordList::hooks(m_lines, word, true));
        QCOMPARE(m_window->model()->index(row, ResultModel::BackHooks).data().toString(),
                 PlainWordList::hooks(m_lines, word, false));
    }
    QVERIFY(child<QLabel>("message")->text().isEmpty());
}

void TestWordToolsWindow::badPatternKeepsLastResults()
{
    QVERIFY(query(QueryMode::Pattern, u"?at"_s));
    const QStringList good = listedWords();
    QVERIFY(!good.isEmpty());
    auto *field = child<QLineEdit>("query");
    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    QTest::keyClicks(field, u"[a"_s);
    QTRY_COMPARE(child<QLabel>("message")->text(), u"Unclosed '[' at position 4."_s);
    QCOMPARE(listedWords(), good);
    QCOMPARE(shown.count(), 0);
    // The rows kept answer the query before: greyed, as is their count.
    const auto greyed = [&](int row) {
        return m_window->model()->index(row, ResultModel::Word).data(Qt::ForegroundRole).value<QBrush>().color()
            == QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    };
    QVERIFY(greyed(0) && greyed(int(good.size()) - 1));
    QVERIFY(!child<QLabel>("count")->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, u"[^bs]"_s);
    QTRY_VERIFY(child<QLabel>("message")->text().isEmpty());
    QCOMPARE(listedWords(), (QStringList{ u"BATE"_s }));
    QVERIFY(!greyed(0));
    QVERIFY(child<QLabel>("count")->isEnabled());
}

// A slow query that a newer one overtakes is cancelled, and its result,
// though it comes later, never replaces the newer one's.
void TestWordToolsWindow::newerQueryOvertakesSlowOne()
{
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    auto done = std::make_shared<std::atomic_bool>(false);
    m_window->runner()->setSearch([cancelled, done](const Raveridizi::WordIndex &index,
                                                    const Raveridizi::QueryRequest &request,
                                                    const std::atomic_bool &cancel) {
        if (request.text == u"slow"_s) {
            QDeadlineTimer deadline(10'000);
            while (!cancel && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *cancelled = bool(cancel);
            const std::atomic_bool never(false);
            auto result = Raveridizi::runQuery(index, Raveridizi::QueryRequest{ request.mode, u"*"_s, {} }, never);
            *done = true;
            return result;
        }
        return Raveridizi::runQuery(index, request, cancel);
    });
    auto *field = child<QLineEdit>("query");
    child<QComboBox>("mode")->setCurrentIndex(int(QueryMode::Pattern));
    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    field->setText(u"slow"_s);
    QTest::qWait(20);
    field->setText(u"?at"_s);
    QVERIFY(shown.wait());
    QTRY_VERIFY(*done);
    QVERIFY(*cancelled);
    QTest::qWait(50);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(listedWords(), (QStringList{ u"BAT"_s, u"CAT"_s, u"EAT"_s, u"HAT"_s, u"SAT"_s }));
}

// The real search, overtaken in the middle of a scan that would take a
// second or more: the scan stops at once, its result never shows, the
// newer query's does. The overtaken search is asked a hundred times over,
// as a stand-in for a list a hundred times larger: only scans that look at
// the flag themselves get through them all before the limit.
void TestWordToolsWindow::overtakenScanStops()
{
    QByteArray slowList = "bat\ncat\n";
    for (int i = 0; i < 1000; ++i)
        slowList += QByteArray(4000, 'a') + '\n';
    const QString slowFile = m_dir.filePath(u"slow.txt"_s);
    QVERIFY(writeFile(slowFile, slowList));
    QSignalSpy loaded(m_window->runner(), &Raveridizi::QueryRunner::wordListLoaded);
    m_window->openWordList(slowFile);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 60'000);

    // No plain run longer than one letter, so that every line of a's is
    // matched, and each match backtracks at each of its 4,000 units.
    const QString slowPattern = u"*"_s + u"a?"_s.repeated(127) + u"b"_s;
    auto started = std::make_shared<std::atomic_bool>(false);
    auto stopped = std::make_shared<std::atomic_bool>(false);
    m_window->runner()->setSearch([=](const Raveridizi::WordIndex &index, const Raveridizi::QueryRequest &request,
                                      const std::atomic_bool &cancel) {
        if (request.text != slowPattern)
            return Raveridizi::runQuery(index, request, cancel);
        *started = true;
        std::optional<Raveridizi::QueryResult> result;
        for (int i = 0; i < 100; ++i)
            result = Raveridizi::runQuery(index, request, cancel);
        *stopped = !result;
        return result;
    });
    QSignalSpy finished(m_window->runner(), &Raveridizi::QueryRunner::finished);
    auto *field = child<QLineEdit>("query");
    child<QComboBox>("mode")->setCurrentIndex(int(QueryMode::Pattern));
    field->setText(slowPattern);
    QTRY_VERIFY(*started);
    field->setText(u"?at"_s);
    QTRY_COMPARE_WITH_TIMEOUT(listedWords(), (QStringList{ u"BAT"_s, u"CAT"_s }), 20'000);
    QTRY_VERIFY_WITH_TIMEOUT(*stopped, 20'000);
    QTRY_COMPARE(m_window->runner()->activeThreads(), 0);
    for (const QList<QVariant> &signal : finished) {
        const auto result = signal.at(0).value<Raveridizi::QueryResult>();
        QCOMPARE(result.request.text, u"?at"_s);
        // The lines are read in the list they were found in.
        QCOMPARE(result.index, m_window->runner()->index());
        QCOMPARE(result.index->upperLine(result.lines.at(0)), u"BAT"_s);
    }
}

void TestWordToolsWindow::copyAndSave()
{
    QVERIFY(query(QueryMode::Pattern, u"?at"_s));
    auto *view = child<QTableView>("results");
    view->setFocus();
    view->selectionModel()->clearSelection();
    view->selectRow(1);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"CAT\nEAT\nHAT\n"_s);

    const QString saved = m_dir.filePath(u"saved.txt"_s);
    m_window->saveResults(saved);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("BAT\nCAT\nEAT\nHAT\nSAT\n"));

    // A file that cannot be written is an error the caller shows in the window.
    QVERIFY_THROWS_EXCEPTION(Raveridizi::Error, m_window->saveResults(m_dir.filePath(u"no/such/folder/x.txt"_s)));
}

void TestWordToolsWindow::keyboard()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *field = child<QLineEdit>("query");
    QCOMPARE(QApplication::focusWidget(), field);
    const QList<std::pair<Qt::Key, QueryMode>> shortcuts{ { Qt::Key_3, QueryMode::Pattern },
                                                          { Qt::Key_5, QueryMode::Judge },
                                                          { Qt::Key_2, QueryMode::Subanagram },
                                                          { Qt::Key_4, QueryMode::Hooks },
                                                          { Qt::Key_1, QueryMode::Anagram } };
    for (const auto &[key, mode] : shortcuts) {
        QTest::keyClick(field, key, Qt::ControlModifier);
        QCOMPARE(child<QComboBox>("mode")->currentIndex(), int(mode));
    }
    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    QTest::keyClicks(field, u"tab"_s);
    QTRY_COMPARE(listedWords(), (QStringList{ u"BAT"_s, u"TAB"_s }));
    QTest::keyClick(field, Qt::Key_Down);
    auto *view = child<QTableView>("results");
    QCOMPARE(QApplication::focusWidget(), view);
    QCOMPARE(view->currentIndex().row(), 0);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);

    // Tab goes from the query through the mode and the conditions to the
    // list, the conditions again once a mode without them is left.
    QTest::keyClick(field, Qt::Key_4, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_2, Qt::ControlModifier);
    field->setFocus();
    QStringList visited;
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{ u"mode"_s, u"lengthFrom"_s, u"lengthTo"_s, u"begins"_s, u"ends"_s, u"contains"_s,
                                    u"includes"_s, u"excludes"_s, u"order"_s, u"limit"_s, u"results"_s }));
}

void TestWordToolsWindow::spokenRows()
{
    QVERIFY(query(QueryMode::Pattern, u"at*"_s));
    const auto spoken = [&](int row) {
        return m_window->model()->index(row, ResultModel::Word).data(Qt::AccessibleTextRole).toString();
    };
    QCOMPARE(listedWords(), (QStringList{ u"AT"_s, u"ATE"_s, u"ATS"_s }));
    QCOMPARE(spoken(0), u"AT, front hooks b c e h s, back hooks e s"_s);
    QCOMPARE(spoken(1), u"ATE, front hooks b, no back hooks, back inner hook"_s);
    QCOMPARE(spoken(2), u"ATS, front hooks b, no back hooks, back inner hook"_s);
    QVERIFY(query(QueryMode::Pattern, u"bate"_s));
    QCOMPARE(spoken(0), u"BATE, no front hooks, no back hooks, front and back inner hooks"_s);
    QVERIFY(query(QueryMode::Anagram, u"?eta"_s));
    QCOMPARE(spoken(0), u"ABET, blank b, no front hooks, back hooks s"_s);
    for (const char *name : { "query", "mode", "results", "definition", "showInvalid", "lengthFrom", "lengthTo",
                              "begins", "ends", "contains", "includes", "excludes", "order", "blanks", "limit" })
        QVERIFY2(!child<QWidget>(name)->accessibleName().isEmpty(), name);
}

void TestWordToolsWindow::wordListErrors()
{
    QSignalSpy failed(m_window->runner(), &Raveridizi::QueryRunner::wordListFailed);
    m_window->openWordList(m_dir.filePath(u"missing.txt"_s));
    QVERIFY(failed.wait());
    QVERIFY2(child<QLabel>("message")->text().contains(u"missing.txt"_s), qPrintable(child<QLabel>("message")->text()));
    QVERIFY(child<QLabel>("wordListStatus")->text().endsWith(u": not read"_s));
    // The list read before goes on answering.
    QVERIFY(query(QueryMode::Anagram, u"tab"_s));
    QCOMPARE(listedWords(), (QStringList{ u"BAT"_s, u"TAB"_s }));

    QSignalSpy loaded(m_window->runner(), &Raveridizi::QueryRunner::wordListLoaded);
    m_window->openWordList(m_listFile);
    QVERIFY(loaded.wait());
    // The list's 30 lines hold 29 words: BAT is written twice.
    QCOMPARE(child<QLabel>("wordListStatus")->text(), m_listFile + u": 29 words"_s);
}

// A line no word can fill is left out and said under the field, as is the
// first line that holds more than one word; the rest of the list answers,
// and the notice stays while queries come and go.
void TestWordToolsWindow::overlongLineLeftOut()
{
    const QString other = m_dir.filePath(u"overlong.txt"_s);
    QVERIFY(writeFile(other, "qi\n"_ba + QByteArray(1 << 20, 'q') + "\nqat za\nqat\n"_ba));
    m_window->openWordList(other);
    QTRY_COMPARE(child<QLabel>("wordListStatus")->text(), other + u": 3 words"_s);
    const QString notice = u"Line 2 of the word file \"%1\" is longer than 64 KiB and was left out\n"
                           "Line 3 of the word file \"%1\" holds more than one word (\"qat za\"): each line "
                           "should be one word."_s.arg(other);
    QCOMPARE(child<QLabel>("message")->text(), notice);
    QVERIFY(query(QueryMode::Pattern, u"q?"_s));
    QCOMPARE(listedWords(), (QStringList{ u"QI"_s }));
    QCOMPARE(child<QLabel>("message")->text(), notice);
}

void TestWordToolsWindow::openedListIsRemembered()
{
    // The user's own settings file: only the WordList line may change.
    const QByteArray before = u"# set up by hand\n\n[General]\n; the service\nDefinitionServiceHost=%1\n"
                              "DefinitionServiceKey = %2\nWordList=%3\n\n[Later]\nx=1\n"_s
                                  .arg(m_server.host(), testKey, m_listFile)
                                  .toUtf8();
    const QString settingsFile = Raveridizi::Settings::defaultFileName();
    QVERIFY(writeSettings(before));
    QVERIFY(QFile::setPermissions(settingsFile, QFile::ReadOwner | QFile::WriteOwner));

    const QString other = m_dir.filePath(u"other.txt"_s);
    QVERIFY(writeFile(other, "qi\nqat\nqats\n"));
    m_window->useWordList(other);
    QTRY_COMPARE(child<QLabel>("wordListStatus")->text(), other + u": 3 words"_s);
    QVERIFY(query(QueryMode::Pattern, u"q*"_s));
    QCOMPARE(listedWords(), (QStringList{ u"QAT"_s, u"QATS"_s, u"QI"_s }));

    // The next start reads it, and the other settings stay.
    m_window = std::make_unique<WordToolsWindow>();
    m_window->show();
    QTRY_COMPARE(child<QLabel>("wordListStatus")->text(), other + u": 3 words"_s);
    QCOMPARE(Raveridizi::Settings::load().definitionServiceKey, testKey);
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(before).replace(m_listFile.toUtf8() + '\n', '"' + other.toUtf8() + "\"\n"));
    QCOMPARE(file.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Settings that cannot be read are said in the window, which goes on with
// the defaults and never writes over them.
void TestWordToolsWindow::unreadableSettings()
{
    m_window.reset();
    const QString fileName = Raveridizi::Settings::defaultFileName();
    QVERIFY(QFile::remove(fileName));
    QVERIFY(QDir().mkpath(fileName));
    const auto restore = qScopeGuard([&] { QDir(fileName).removeRecursively(); });
    m_window = std::make_unique<WordToolsWindow>();
    QVERIFY2(child<QLabel>("message")->text().contains(u"settings file"_s), qPrintable(child<QLabel>("message")->text()));
    m_window->useWordList(m_listFile);
    QTRY_COMPARE(child<QLabel>("wordListStatus")->text(), m_listFile + u": 29 words"_s);
    QVERIFY(QFileInfo(fileName).isDir());
}

void TestWordToolsWindow::definitionOfSelection()
{
    m_server.answer = "<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\"><entry id=\"bat\">"
                      "<hw>bat</hw><def><dt>:a stout stick</dt></def></entry></entry_list>";
    QVERIFY(query(QueryMode::Pattern, u"?at"_s));
    auto *panel = child<QLabel>("definition");
    QTRY_COMPARE(panel->text(), u"BAT\n\n1. a stout stick"_s);
    QCOMPARE(m_server.requests().back().path, std::string("/api/v1/references/collegiate/xml/bat"));

    // A failure shows in the panel, and a stalled lookup never holds up the window.
    m_server.setHandler([](const httplib::Request &, httplib::Response &response) { response.status = 503; });
    child<QTableView>("results")->selectRow(1);
    QTRY_VERIFY2(panel->text().contains(u"503"_s), qPrintable(panel->text()));
}

// An answer far longer than any real entry: the panel shows its start, cut
// at a word with "…", and the line on the senses left out, so that the
// window lays out no more than a real entry.
void TestWordToolsWindow::definitionOfMegabytes()
{
    QByteArray huge = "lorem";
    while (huge.size() < 5 * 1024 * 1024)
        huge += " lorem";
    m_server.answer = "<?xml version=\"1.0\" encoding=\"utf-8\"?><entry_list version=\"1.0\"><entry id=\"bat\">"
                      "<hw>bat</hw><def><dt>:a stout stick</dt><dt>:" + huge + "</dt><dt>:a third</dt></def></entry>"
                      "</entry_list>";
    QVERIFY(query(QueryMode::Pattern, u"?at"_s));
    auto *panel = child<QLabel>("definition");
    QTRY_VERIFY(panel->text().startsWith(u"BAT\n\n1. a stout stick\n\n2. lorem lorem"_s));
    QVERIFY2(panel->text().endsWith(u" lorem\u2026\n\n2 more senses: raveridizi-cli define bat"_s),
             qPrintable(panel->text().right(100)));
    QVERIFY(panel->text().size() <= DefinitionPanel::textLimit + 100);
}

// Closing the window while the service keeps a lookup waiting cancels the
// lookup: the window goes at once, not when the fetch's limits end it, and
// no lookup is left running behind it.
void TestWordToolsWindow::closedDuringLookup()
{
    RawServer silent;
    silent.setReply({}, RawServer::Ending::Hold);
    QVERIFY(writeSettings(u"[General]\nDefinitionServiceHost=%1\nDefinitionServiceKey=%2\nWordList=%3\n"_s
                              .arg(silent.host(), testKey, m_listFile)
                              .toUtf8()));
    m_window = std::make_unique<WordToolsWindow>();
    m_window->show();
    QTRY_VERIFY(m_window->runner()->index());
    QVERIFY(query(QueryMode::Pattern, u"?at"_s));
    QTRY_VERIFY(silent.connections() > 0);
    QCOMPARE(child<QLabel>("definition")->text(), u"Looking up BAT\u2026"_s);
    QElapsedTimer timer;
    timer.start();
    m_window.reset();
    // The fetch would wait 30 s for a first byte.
    QVERIFY2(timer.elapsed() < 10'000, "closing waited for the lookup"); // bounded, not a speed goal
    QTRY_COMPARE(silent.hangUps(), 1);
}

void TestWordToolsWindow::openPage()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(u"http"_s, &recorder, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"http"_s); });
    QVERIFY(query(QueryMode::Anagram, u"tab"_s));
    auto *view = child<QTableView>("results");
    view->setFocus();
    view->selectRow(1);
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(recorder.opened, (QList<QUrl>{ QUrl(u"http://www.thefreedictionary.com/tab"_s) }));
    const QRect cell = view->visualRect(view->model()->index(0, ResultModel::Word));
    // A double-click is a press, a release, and a second press that doubles it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(recorder.opened.size(), 2);
    QCOMPARE(recorder.opened.back(), QUrl(u"http://www.thefreedictionary.com/bat"_s));
    QVERIFY(child<QLabel>("message")->text().isEmpty());

    // No browser takes the address: the window says so.
    QDesktopServices::setUrlHandler(u"http"_s, &recorder, "noSuchSlot");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"noSuchSlot"_s));
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(child<QLabel>("message")->text(),
             u"No web browser could be opened for http://www.thefreedictionary.com/bat."_s);
}

QTEST_MAIN(TestWordToolsWindow)
#include "tst_wordtoolswindow.moc"
