#include "definitionpanel.h"
#include "dictionaryserver.h"
#include "plainwordlist.h"
#include "probability.h"
#include "resultmodel.h"
#include "resulttable.h"
#include "startoptions.h"
#include "testsettings.h"
#include "windowdriver.h"
#include "wordtoolswindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Raveridizi::QueryMode;
using Raveridizi::ResultModel;
using Raveridizi::WordToolsWindow;

Q_DECLARE_METATYPE(Raveridizi::QueryMode)

// Condition fields by object name, with what is typed into each or picked.
using Fields = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(Fields)

// The word-tools window's searches as a player narrows and reads them: the
// conditions under the query, probability order, blanks and inner hooks in
// the WORD, hooks of a word the list lacks, what the empty list says, and
// the list read when the remembered one has gone.
class TestWordToolsSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void conditions_data();
    void conditions();
    void badConditions_data();
    void badConditions();
    void emptyStates();
    void probabilityOrder();
    void shownText_data();
    void shownText();
    void hooksOfWordNotInList();
    void missingListFallsBack();
    void startOptions_data();
    void startOptions();
    void startWith_data();
    void startWith();

private:
    bool query(QueryMode mode, const QString &text) { return typeQuery(*m_window, mode, text); }
    QStringList listedWords() const { return ::listedWords(*m_window); }
    void setField(const QString &name, const QString &value) { ::setField(*m_window, name, value); }
    template <typename T>
    T *child(const char *name) const { return m_window->findChild<T *>(QLatin1StringView(name)); }

    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    QString m_listFile;
    DictionaryServer m_server;
    std::unique_ptr<WordToolsWindow> m_window;
};

void TestWordToolsSearch::initTestCase()
{
    QVERIFY(m_config.isValid() && m_dir.isValid());
    useTemporaryConfig(m_config);
    m_listFile = m_dir.filePath(u"list.txt"_s);
    QVERIFY(writeFile(m_listFile, fixtureWords));
}

void TestWordToolsSearch::init()
{
    QVERIFY(writeSettings(u"[General]\nDefinitionServiceHost=%1\nDefinitionServiceKey=%2\nWordList=%3\n"_s
                              .arg(m_server.host(), testKey, m_listFile)
                              .toUtf8()));
    m_window = std::make_unique<WordToolsWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->runner()->index());
}

void TestWordToolsSearch::cleanup()
{
    m_window.reset();
    m_server.reset();
}

void TestWordToolsSearch::conditions_data()
{
    QTest::addColumn<QueryMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("length") << QueryMode::Pattern << u"*"_s
                            << Fields{ { u"lengthFrom"_s, u"5"_s }, { u"lengthTo"_s, u"5"_s } }
                            << QStringList{ u"ABETS"_s, u"BASTE"_s, u"BEAST"_s, u"BEATS"_s, u"BETAS"_s, u"ZEBRA"_s };
    QTest::newRow("length from only") << QueryMode::Subanagram << u"chat"_s << Fields{ { u"lengthFrom"_s, u"3"_s } }
                                      << QStringList{ u"CHAT"_s, u"CAT"_s, u"HAT"_s };
    QTest::newRow("begins and ends") << QueryMode::Pattern << u"*"_s
                                     << Fields{ { u"begins"_s, u"b"_s }, { u"ends"_s, u"S"_s } }
                                     << QStringList{ u"BATS"_s, u"BEATS"_s, u"BETAS"_s };
    QTest::newRow("contains") << QueryMode::Pattern << u"*"_s << Fields{ { u"contains"_s, u"eat"_s } }
                              << QStringList{ u"BEAT"_s, u"BEATS"_s, u"EAT"_s };
    QTest::newRow("includes and excludes")
        << QueryMode::Subanagram << u"beats"_s << Fields{ { u"includes"_s, u"st"_s }, { u"excludes"_s, u"e"_s } }
        << QStringList{ u"BAST"_s, u"BATS"_s, u"STAB"_s, u"TABS"_s, u"ATS"_s, u"SAT"_s, u"TAS"_s };
    QTest::newRow("anagram with a blank, ends") << QueryMode::Anagram << u"?at"_s << Fields{ { u"ends"_s, u"t"_s } }
                                                << QStringList{ u"BAT"_s, u"CAT"_s, u"EAT"_s, u"HAT"_s, u"SAT"_s };
    QTest::newRow("first 2") << QueryMode::Pattern << u"?at"_s << Fields{ { u"limit"_s, u"2"_s } }
                             << QStringList{ u"BAT"_s, u"CAT"_s };
    QTest::newRow("cleared again") << QueryMode::Pattern << u"?at"_s
                                   << Fields{ { u"begins"_s, u"c"_s }, { u"begins"_s, QString() } }
                                   << QStringList{ u"BAT"_s, u"CAT"_s, u"EAT"_s, u"HAT"_s, u"SAT"_s };
}

// Each condition, typed into its field after the query, reruns the search
// and narrows it; the list follows the last keystroke.
void TestWordToolsSearch::conditions()
{
    QFETCH(QueryMode, mode);
    QFETCH(QString, text);
    QFETCH(Fields, fields);
    QFETCH(QStringList, expected);
    QVERIFY(query(mode, text));
    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    for (const auto &[name, value] : fields)
        setField(name, value);
    QVERIFY(lastResultShown(shown));
    QCOMPARE(listedWords(), expected);
    QCOMPARE(child<QLabel>("count")->text(), u"%1 words"_s.arg(expected.size()));
    QVERIFY(child<QLabel>("message")->text().isEmpty());
}

void TestWordToolsSearch::badConditions_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("named");
    QTest::newRow("from above to") << Fields{ { u"lengthFrom"_s, u"5"_s }, { u"lengthTo"_s, u"3"_s } } << u"Length"_s;
    QTest::newRow("digit in includes") << Fields{ { u"includes"_s, u"a1"_s } } << u"Includes"_s;
    QTest::newRow("comma in excludes") << Fields{ { u"excludes"_s, u"e,"_s } } << u"Excludes"_s;
}

// A condition that cannot be read says why under the query, as a bad
// pattern does, and greys the rows of the query before until it is fixed.
void TestWordToolsSearch::badConditions()
{
    QFETCH(Fields, fields);
    QFETCH(QString, named);
    QVERIFY(query(QueryMode::Pattern, u"?at"_s));
    const QStringList good = listedWords();
    for (const auto &[name, value] : fields)
        setField(name, value);
    auto *message = child<QLabel>("message");
    QTRY_VERIFY2(message->text().contains(named), qPrintable(message->text()));
    QCOMPARE(listedWords(), good);
    QVERIFY(m_window->model()->index(0, ResultModel::Word).data(Qt::ForegroundRole).isValid());
    QVERIFY(!child<QLabel>("count")->isEnabled());
    for (const auto &[name, value] : fields)
        setField(name, QString());
    QTRY_VERIFY(message->text().isEmpty());
    QCOMPARE(listedWords(), good);
    QVERIFY(!m_window->model()->index(0, ResultModel::Word).data(Qt::ForegroundRole).isValid());
    QVERIFY(child<QLabel>("count")->isEnabled());
}

// Conditions no word can meet give no rows, and the list says why; the
// empty query says what to type in each mode; Hooks and Judge take no
// conditions.
void TestWordToolsSearch::emptyStates()
{
    auto *results = child<Raveridizi::ResultTable>("results");
    QCOMPARE(results->placeholder(), Raveridizi::ResultTable::prompt(QueryMode::Anagram));
    QVERIFY(child<QWidget>("conditions")->isEnabled());
    child<QComboBox>("mode")->setCurrentIndex(int(QueryMode::Pattern));
    QCOMPARE(results->placeholder(), Raveridizi::ResultTable::prompt(QueryMode::Pattern));
    QVERIFY(results->placeholder() != Raveridizi::ResultTable::prompt(QueryMode::Anagram));
    child<QComboBox>("mode")->setCurrentIndex(int(QueryMode::Hooks));
    QVERIFY(!child<QWidget>("conditions")->isEnabled());
    QVERIFY(child<QWidget>("conditions")->isVisible());
    child<QComboBox>("mode")->setCurrentIndex(int(QueryMode::Judge));
    QVERIFY(!child<QWidget>("conditions")->isEnabled());
    QVERIFY(!child<QWidget>("conditions")->isVisible());

    QVERIFY(query(QueryMode::Subanagram, u"beats"_s));
    QVERIFY(child<QWidget>("conditions")->isVisible());
    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    setField(u"includes"_s, u"a"_s);
    setField(u"excludes"_s, u"a"_s);
    QVERIFY(lastResultShown(shown));
    QCOMPARE(m_window->model()->rowCount(), 0);
    QCOMPARE(child<QLabel>("count")->text(), u"0 words"_s);
    QVERIFY(child<QLabel>("message")->text().isEmpty());
    QVERIFY2(results->placeholder().contains(u"Excludes"_s), qPrintable(results->placeholder()));
    QCOMPARE(results->accessibleDescription(), results->placeholder());
}

// Every word of the list by length, shortest first, likeliest first within
// each length, ranked from 1 within its length, with 2 blanks in the bag and
// then none; the first N of that order; and back to alphabetical. Without blanks JJ and ÉA cannot
// be drawn and tie; with them ÉA is the likelier.
void TestWordToolsSearch::probabilityOrder()
{
    const QString list = m_dir.filePath(u"probability.txt"_s);
    QVERIFY(writeFile(list, "jj\n\xc3\x89" "a\nza\nqi\nat\nate\neat\ntea\nzzz\nvav\nquiz\nrate\ntear\n"));
    QSignalSpy loaded(m_window->runner(), &Raveridizi::QueryRunner::wordListLoaded);
    m_window->openWordList(list);
    QVERIFY(loaded.wait());
    QStringList all = PlainWordList::search(PlainWordList::linesOf(list), u"*"_s);
    for (QString &word : all)
        word = PlainWordList::upperCased(word);
    all.removeDuplicates();
    const auto byProbability = [&](int blanks) {
        QStringList sorted = all;
        std::sort(sorted.begin(), sorted.end(), [blanks](const QString &a, const QString &b) {
            if (a.size() != b.size())
                return a.size() < b.size();
            const auto waysA = Raveridizi::Probability::ways(a, blanks);
            const auto waysB = Raveridizi::Probability::ways(b, blanks);
            return waysA != waysB ? waysA > waysB : a < b;
        });
        return sorted;
    };
    QVERIFY(query(QueryMode::Pattern, u"*"_s));
    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    setField(u"order"_s, u"Probability"_s);
    QVERIFY(shown.wait(10'000));
    const QStringList twoBlanks = byProbability(2);
    QCOMPARE(listedWords(), twoBlanks);
    auto *view = child<QTableView>("results");
    QVERIFY(!view->isColumnHidden(ResultModel::Rank));
    for (int row = 0, rank = 1; row < twoBlanks.size(); ++row, ++rank) {
        if (row > 0 && twoBlanks[row].size() != twoBlanks[row - 1].size())
            rank = 1;
        QCOMPARE(m_window->model()->index(row, ResultModel::Rank).data().toInt(), rank);
    }
    QCOMPARE(m_window->model()->index(0, ResultModel::Rank).data(Qt::AccessibleTextRole).toString(), u"rank 1"_s);

    setField(u"blanks"_s, u"0 blanks"_s);
    QVERIFY(shown.wait(10'000));
    QCOMPARE(listedWords(), byProbability(0));
    QVERIFY(byProbability(0) != twoBlanks); // the fixture tells the two apart

    setField(u"limit"_s, u"5"_s);
    QVERIFY(lastResultShown(shown));
    QCOMPARE(listedWords(), byProbability(0).mid(0, 5));

    setField(u"order"_s, u"Alphabetical"_s);
    QVERIFY(shown.wait(10'000));
    QCOMPARE(listedWords(), (QStringList{ u"AT"_s, u"ATE"_s, u"EAT"_s, u"JJ"_s, u"QI"_s }));
}

void TestWordToolsSearch::shownText_data()
{
    QTest::addColumn<QueryMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("innerHooks");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("copied");
    QTest::newRow("inner hooks") << QueryMode::Pattern << u"bat*"_s << true
                                 << QStringList{ u"·BAT"_s, u"·BATE·"_s, u"·BATS·"_s } << u"BAT\nBATE\nBATS\n"_s;
    QTest::newRow("inner hooks off") << QueryMode::Pattern << u"bat*"_s << false
                                     << QStringList{ u"BAT"_s, u"BATE"_s, u"BATS"_s } << u"BAT\nBATE\nBATS\n"_s;
    QTest::newRow("one side") << QueryMode::Pattern << u"bea*"_s << true
                              << QStringList{ u"BEAST"_s, u"·BEAT"_s, u"BEATS·"_s } << u"BEAST\nBEAT\nBEATS\n"_s;
    QTest::newRow("blank") << QueryMode::Anagram << u"b?t"_s << false << QStringList{ u"BaT"_s, u"TaB"_s }
                           << u"BAT\nTAB\n"_s;
    QTest::newRow("blank and inner hook") << QueryMode::Anagram << u"b?t"_s << true
                                          << QStringList{ u"·BaT"_s, u"TaB"_s } << u"BAT\nTAB\n"_s;
    QTest::newRow("two blanks") << QueryMode::Subanagram << u"?b?"_s << false
                                << QStringList{ u"Bat"_s, u"taB"_s, u"at"_s } << u"BAT\nTAB\nAT\n"_s;
    QTest::newRow("no blank") << QueryMode::Anagram << u"tab"_s << false << QStringList{ u"BAT"_s, u"TAB"_s }
                              << u"BAT\nTAB\n"_s;
}

// The WORD as players write it: the letters blanks stand for in lower case,
// a dot on the side of each inner hook (View > Inner Hooks); what is copied
// is the plain word.
void TestWordToolsSearch::shownText()
{
    QFETCH(QueryMode, mode);
    QFETCH(QString, text);
    QFETCH(bool, innerHooks);
    QFETCH(QStringList, shown);
    QFETCH(QString, copied);
    auto *toggle = m_window->findChild<QAction *>(u"innerHooks"_s);
    QVERIFY(toggle->isChecked());
    if (!innerHooks)
        toggle->trigger();
    QVERIFY(query(mode, text));
    QStringList cells;
    for (int row = 0; row < m_window->model()->rowCount(); ++row)
        cells << m_window->model()->index(row, ResultModel::Word).data().toString();
    QCOMPARE(cells, shown);
    auto *view = child<QTableView>("results");
    view->setFocus();
    view->selectAll();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// Hooks of a word the list does not hold: said in the count and the row,
// its hooks still shown, and no definition looked up.
void TestWordToolsSearch::hooksOfWordNotInList()
{
    QVERIFY(query(QueryMode::Hooks, u"ta"_s));
    QCOMPARE(listedWords(), (QStringList{ u"TA"_s }));
    QCOMPARE(child<QLabel>("count")->text(), u"TA is not in the list"_s);
    QCOMPARE(m_window->model()->index(0, ResultModel::FrontHooks).data().toString(), u"e"_s);
    QCOMPARE(m_window->model()->index(0, ResultModel::BackHooks).data().toString(), u"bs"_s);
    QCOMPARE(m_window->model()->index(0, ResultModel::Word).data(Qt::AccessibleTextRole).toString(),
             u"TA is not in the list, front hooks e, back hooks b s"_s);
    auto *panel = child<Raveridizi::DefinitionPanel>("definition");
    QCOMPARE(panel->text(), u"TA is not in the list"_s);
    // The panel was asked to look nothing up.
    QVERIFY(panel->word().isEmpty());
    QVERIFY(m_server.requests().empty());

    // A word the list holds is looked up.
    QVERIFY(query(QueryMode::Hooks, u"tab"_s));
    QCOMPARE(child<QLabel>("count")->text(), u"1 word"_s);
    QTRY_VERIFY(!m_server.requests().empty());
    QCOMPARE(m_server.requests().back().path, std::string("/api/v1/references/collegiate/xml/tab"));
}

// A remembered list that has gone since: the window reads the list it reads
// without one, says which is missing and where to choose another, and keeps
// the setting for when the list comes back.
void TestWordToolsSearch::missingListFallsBack()
{
    m_window.reset();
    const QString missing = m_dir.filePath(u"gone/list.txt"_s);
    const QByteArray settings =
        u"[General]\nDefinitionServiceHost=%1\nWordList=%2\n"_s.arg(m_server.host(), missing).toUtf8();
    QVERIFY(writeSettings(settings));
    QTemporaryDir here;
    QVERIFY(writeFile(here.filePath(u"enable1.txt"_s), "qi\nqat\n"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(here.path()));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    m_window = std::make_unique<WordToolsWindow>();
    m_window->show();
    QTRY_COMPARE(child<QLabel>("wordListStatus")->text(), here.filePath(u"enable1.txt"_s) + u": 2 words"_s);
    const QString message = child<QLabel>("message")->text();
    QVERIFY2(message.contains(missing) && message.contains(here.filePath(u"enable1.txt"_s))
                 && message.contains(u"File > Open Word List"_s),
             qPrintable(message));
    // The notice stays while queries come and go.
    QVERIFY(query(QueryMode::Pattern, u"q?"_s));
    QCOMPARE(listedWords(), (QStringList{ u"QI"_s }));
    QCOMPARE(child<QLabel>("message")->text(), message);
    QFile file(Raveridizi::Settings::defaultFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), settings);

    // Another list chosen: the notice goes.
    m_window->useWordList(m_listFile);
    QTRY_COMPARE(child<QLabel>("wordListStatus")->text(), m_listFile + u": 29 words"_s);
    QVERIFY(child<QLabel>("message")->text().isEmpty());
}

QTEST_MAIN(TestWordToolsSearch)
// raveridizi-tools [--mode MODE] [QUERY], as its command line is read.
void TestWordToolsSearch::startOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode"); // -1: none given
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing") << QStringList() << -1 << QString() << QString();
    QTest::newRow("a word") << QStringList{ u"retains"_s } << -1 << u"retains"_s << QString();
    QTest::newRow("mode and query") << QStringList{ u"--mode"_s, u"Pattern"_s, u"zz*"_s } << int(QueryMode::Pattern)
                                    << u"zz*"_s << QString();
    QTest::newRow("query before --mode=") << QStringList{ u"qat xu"_s, u"--mode=judge"_s } << int(QueryMode::Judge)
                                          << u"qat xu"_s << QString();
    QTest::newRow("a query that starts with -, after --") << QStringList{ u"--"_s, u"-ed"_s } << -1 << u"-ed"_s
                                                          << QString();
    QTest::newRow("unknown mode") << QStringList{ u"--mode"_s, u"study"_s } << -1 << QString()
                                  << u"Unknown mode 'study': it must be anagram, subanagram, pattern, hooks or judge."_s;
    QTest::newRow("mode missing") << QStringList{ u"--mode"_s } << -1 << QString() << u"Missing MODE after --mode."_s;
    QTest::newRow("unknown option") << QStringList{ u"--all"_s } << -1 << QString() << u"Unknown option '--all'."_s;
    QTest::newRow("two queries") << QStringList{ u"qat"_s, u"xu"_s } << -1 << QString()
                                 << u"Unexpected argument 'xu': the query is one argument (quote it)."_s;
}

void TestWordToolsSearch::startOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, query);
    QFETCH(QString, error);

    try {
        const Raveridizi::StartOptions options = Raveridizi::readStartOptions(arguments);
        QVERIFY2(error.isEmpty(), qPrintable(u"no error, expected: "_s + error));
        QCOMPARE(options.mode ? int(*options.mode) : -1, mode);
        QCOMPARE(options.query, query);
    } catch (const Raveridizi::Error &caught) {
        QCOMPARE(caught.message(), error);
    }
}

// The window opens with the query of its command line, in its mode.
void TestWordToolsSearch::startWith_data()
{
    QTest::addColumn<int>("mode"); // -1: none given
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a rack, in the first mode") << -1 << u"tab"_s << QStringList{ u"BAT"_s, u"TAB"_s };
    QTest::newRow("a pattern") << int(QueryMode::Pattern) << u"b?t*"_s
                               << QStringList{ u"BAT"_s, u"BATE"_s, u"BATS"_s, u"BETA"_s, u"BETAS"_s };
    QTest::newRow("hooks") << int(QueryMode::Hooks) << u"eat"_s << QStringList{ u"EAT"_s };
}

void TestWordToolsSearch::startWith()
{
    QFETCH(int, mode);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);

    QSignalSpy shown(m_window.get(), &WordToolsWindow::resultShown);
    m_window->startWith(mode < 0 ? std::nullopt : std::optional(QueryMode(mode)), query);
    QVERIFY(lastResultShown(shown));
    QCOMPARE(child<QComboBox>("mode")->currentIndex(), mode < 0 ? int(QueryMode::Anagram) : mode);
    QCOMPARE(child<QLineEdit>("query")->text(), query);
    QCOMPARE(listedWords(), expected);
}

#include "tst_wordtoolssearch.moc"
