// Study mode as a player uses it: Ctrl+6, a quiz on the last search or on
// the cards that are due, each kind of question answered by keys, and the
// cardbox read back after each answer with a cardbox of its own on the same
// file, as another program would. The timer, and a cardbox that cannot be
// opened or written, which leaves the quiz going on.

#include "cardbox.h"
#include "studymode.h"
#include "definitionpanel.h"
#include "errors.h"
#include "settings.h"
#include "testsettings.h"
#include "windowdriver.h"
#include "wordindex.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using Raveridizi::Cardbox;
using Raveridizi::QueryMode;
using Raveridizi::QuizKind;
using Raveridizi::WordToolsWindow;

// The data tables below keep these two enums in columns, and QTest::addColumn and QFETCH pass
// column values through Qt's metatype system.
Q_DECLARE_METATYPE(QuizKind)
Q_DECLARE_METATYPE(QueryMode)

// ABT makes BAT and TAB; BAT takes S behind it only, TAB S on both sides.
static const QByteArray words = "bat\ntab\nbats\ntabs\nstab\nbast\nat\nta\neat\nate\ntea\neta\nsat\nzebra\n";
// Used twice over: as the name of the file in m_dir, and as the list name the cards are stored
// under. Cardbox calls take this bare name, not the full path in m_listFile.
static const QString list = u"list.txt"_s;

// Generous: the tests also run under sanitizers and valgrind on a busy machine.
constexpr int patience = 20'000;

// One word list and one settings folder serve the whole run, while the data folder with its
// cardbox and the window are new for each test. Widgets are found by object name, so renaming one
// in the window breaks the tests here at run time and not when compiling.
class TestStudy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init before and cleanup after each row of a data-driven test too, so two rows
    // never share a cardbox.
    void init();
    void cleanup();

    void modeSwitch();
    void lastSearch_data();
    void lastSearch();
    void answers_data();
    void answers();
    void quizToTheEnd();
    void endQuizEarly();
    void showDefinitions();
    void dueQuiz();
    void exportAndImport();
    void timerSetting_data();
    void timerSetting();
    void timerSubmits_data();
    void timerSubmits();
    void cardboxCannotBeOpened();
    void damagedCardbox();
    void lockedCardboxSavesLater();

private:
    // `settings` is put right behind the WordList line and so belongs to the [General] group. The
    // result is false if the settings cannot be written or a wait runs out, so callers wrap it in
    // QVERIFY.
    bool openWindow(const QByteArray &settings = {});
    bool search(QueryMode mode, const QString &text);
    bool enterStudy();
    void startQuiz(QuizKind kind);
    // Answers the question shown right or wrong; for valid or not only.
    void answerValidOrNot(bool right);
    // Gives null when no child has both this name and this type. The callers here use the result
    // unchecked, so a wrong name crashes the test instead of failing it.
    template <typename T>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1StringView(name));
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    // Opens a second Cardbox for just this call, so the answer comes from the file and not from
    // what the window holds in memory. Empty when the question has no card yet. The path is worked
    // out anew each time, following the folder that init set.
    std::optional<Raveridizi::Card> card(QuizKind kind, const QString &question) const
    {
        return Cardbox(Cardbox::defaultFileName()).card(list, kind, question);
    }

    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    // A pointer, so that init can put a new folder in its place; the old folder is deleted from
    // the disk with its object.
    std::unique_ptr<QTemporaryDir> m_data;
    QString m_listFile;
    // Declared last and so destroyed first, while the folders its files lie in still exist.
    std::unique_ptr<WordToolsWindow> m_window;
};

void TestStudy::initTestCase()
{
    QVERIFY(m_config.isValid() && m_dir.isValid());
    // Has to come before the first openWindow, which writes settings and then builds a window that
    // reads them.
    useTemporaryConfig(m_config);
    m_listFile = m_dir.filePath(list);
    QVERIFY(writeFile(m_listFile, words));
}

// Each test its own cardbox.
void TestStudy::init()
{
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    // The cardbox's default path follows this variable, so it must be set before a window or a
    // Cardbox is made. Setting it here also undoes the change cardboxCannotBeOpened makes.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
}

void TestStudy::cleanup()
{
    // The window goes before the next init replaces the data folder, so no open window outlives
    // the folder its cardbox is in.
    m_window.reset();
}

bool TestStudy::openWindow(const QByteArray &settings)
{
    // No service key: nothing is asked of the network.
    if (!writeSettings("[General]\nWordList=" + m_listFile.toUtf8() + '\n' + settings))
        return false;
    m_window = std::make_unique<WordToolsWindow>();
    m_window->show();
    m_window->activateWindow();
    // Three waits, each needed by what follows: an active window, since keys are sent to the focus
    // widget; the index, which is not there at once; and the Study label, which shows that the
    // loaded list has reached that page too.
    return QTest::qWaitForWindowActive(m_window.get())
        && QTest::qWaitFor([&] { return bool(m_window->runner()->index()); }, patience)
        && QTest::qWaitFor([&] { return text("studyWordList") == u"Word list: list.txt"_s; }, patience);
}

bool TestStudy::search(QueryMode mode, const QString &text)
{
    return typeQuery(*m_window, mode, text);
}

bool TestStudy::enterStudy()
{
    // Sent to whichever widget has the focus, as a player's key would be, so the shortcut must
    // work from anywhere in the window. openWindow has made sure the window is active and a focus
    // widget can exist.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_6, Qt::ControlModifier);
    // 5 is the Study row of the mode combo, the one after Judge. It is written as a number because
    // the row stands behind those of QueryMode.
    return child<QComboBox>("mode")->currentIndex() == 5
        && child<QWidget>("study")->isVisible();
}

void TestStudy::startQuiz(QuizKind kind)
{
    auto *kinds = child<QComboBox>("quizKind");
    // The kind is picked by its visible title. It is set before the click because the quiz starts
    // with the kind the combo shows.
    kinds->setCurrentIndex(kinds->findText(Raveridizi::quizKindTitle(kind)));
    auto *start = child<QPushButton>("startQuiz");
    // The button is for the quiz on the last search, so a search that found words must come first;
    // due cards have startDueQuiz.
    QVERIFY(start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(child<QWidget>("studyQuestion")->isVisible());
}

void TestStudy::answerValidOrNot(bool right)
{
    const bool inList = m_window->runner()->index()->contains(text("question"));
    QTest::keyClick(QApplication::focusWidget(), inList == right ? Qt::Key_V : Qt::Key_I);
}

void TestStudy::modeSwitch()
{
    QVERIFY(openWindow());
    auto *query = child<QLineEdit>("query");
    QVERIFY(enterStudy());
    QVERIFY(!query->isVisible());
    QVERIFY(!child<QWidget>("conditions")->isVisible());
    QVERIFY(!child<QWidget>("results")->isVisible());
    QVERIFY(child<QWidget>("definition")->isVisible());
    QCOMPARE(text("lastSearch"), u"No search yet: search in another mode first."_s);
    // Both ways into a quiz are closed at first: no search has been made, and the new cardbox has
    // no cards.
    QVERIFY(!child<QPushButton>("startQuiz")->isEnabled());
    QCOMPARE(text("due"), u"Due today: 0 \u00b7 tomorrow: 0"_s);
    QVERIFY(!child<QPushButton>("startDueQuiz")->isEnabled());
    // The focus must land inside the setup page, since the query line that may have had it is now
    // hidden and the next key goes to the focus widget.
    QVERIFY(child<QWidget>("studySetup")->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(child<QComboBox>("mode")->currentIndex(), int(QueryMode::Anagram));
    QVERIFY(query->isVisible());
    // Coming back by shortcut puts the cursor in the query line, ready to type. The arrow keys
    // further down must behave differently and leave the focus in the combo.
    QCOMPARE(QApplication::focusWidget(), query);
    QVERIFY(child<QWidget>("results")->isVisible());
    QVERIFY(!child<QWidget>("study")->isVisible());
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QCOMPARE(listedWords(*m_window), (QStringList{ u"BAT"_s, u"TAB"_s }));

    // The arrow keys in the mode combo go through Study and on.
    auto *mode = child<QComboBox>("mode");
    // Focus that jumped to the page just opened would take the next arrow key with it, and a
    // player could not step past Study. That is why hasFocus is checked after both steps.
    mode->setFocus();
    mode->setCurrentIndex(int(QueryMode::Judge));
    QTest::keyClick(mode, Qt::Key_Down);
    QCOMPARE(mode->currentIndex(), 5);
    QVERIFY(child<QWidget>("study")->isVisible());
    QVERIFY(mode->hasFocus());
    QTest::keyClick(mode, Qt::Key_Up);
    QCOMPARE(mode->currentIndex(), int(QueryMode::Judge));
    QVERIFY(mode->hasFocus());
}

// The counts follow from `words`: ABT holds BAT, TAB, AT and TA, which makes 4 subanagrams; ?AT
// fits BAT, EAT and SAT; BAT has the one hook word BATS. The Hooks rows also cover the singular "1
// word".
void TestStudy::lastSearch_data()
{
    QTest::addColumn<QueryMode>("mode");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("described");

    QTest::newRow("anagram") << QueryMode::Anagram << u"abt"_s << u"Anagram ABT: 2 words"_s;
    QTest::newRow("subanagram") << QueryMode::Subanagram << u"abt"_s << u"Subanagram ABT: 4 words"_s;
    QTest::newRow("pattern") << QueryMode::Pattern << u"?at"_s << u"Pattern ?AT: 3 words"_s;
    QTest::newRow("hooks") << QueryMode::Hooks << u"bat"_s << u"Hooks BAT: 1 word"_s;
    QTest::newRow("hooks, not in the list") << QueryMode::Hooks << u"zzz"_s << u"Hooks ZZZ: 0 words"_s;
    QTest::newRow("nothing found") << QueryMode::Anagram << u"qqq"_s << u"Anagram QQQ: 0 words"_s;
}

// The quiz is on the last search listed, whatever was judged since.
void TestStudy::lastSearch()
{
    QFETCH(QueryMode, mode);
    QFETCH(QString, query);
    QFETCH(QString, described);
    QVERIFY(openWindow());
    QVERIFY(search(mode, query));
    // Ctrl+5 passes through Judge on the way to Study; the description below must still be that of
    // the search made before.
    QTest::keyClick(child<QLineEdit>("query"), Qt::Key_5, Qt::ControlModifier);
    QVERIFY(enterStudy());
    QCOMPARE(text("lastSearch"), described);
    QCOMPARE(child<QLabel>("lastSearch")->accessibleName(), u"Last search: "_s + described);
    // A search without words cannot start a quiz. The colon is part of the ending looked for, so a
    // count such as 10 words would not be taken for 0.
    QCOMPARE(child<QPushButton>("startQuiz")->isEnabled(), !described.endsWith(u": 0 words"_s));
}

void TestStudy::answers_data()
{
    QTest::addColumn<QuizKind>("kind");
    QTest::addColumn<QString>("shown"); // empty: drawn at random
    QTest::addColumn<QStringList>("typed"); // anagrams: the answer; hooks: front, back; valid or not: right or not
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("details");

    // Mixed case, two spaces and the reverse order must all be accepted. The details still list
    // the words in capitals and in alphabetical order.
    QTest::newRow("anagrams right") << QuizKind::Anagrams << u"ABT"_s << QStringList{ u"tab  Bat"_s } << true
                                    << u"Found: BAT TAB"_s;
    // TABS is in the word list but is no anagram of ABT, so it counts as wrong, and the TAB it
    // resembles as missed.
    QTest::newRow("anagrams wrong") << QuizKind::Anagrams << u"ABT"_s << QStringList{ u"bat tabs"_s } << false
                                    << u"Found: BAT\nMissed: TAB\nWrong: TABS"_s;
    QTest::newRow("hooks right") << QuizKind::Hooks << u"BAT"_s << QStringList{ QString(), u"s"_s } << true
                                 << u"Found: BATS"_s;
    // The S is right behind BAT but is typed in front. One slip thus gives two lines: BATS was
    // missed, and SBAT is not a word.
    QTest::newRow("hooks wrong") << QuizKind::Hooks << u"BAT"_s << QStringList{ u"s"_s, QString() } << false
                                 << u"Missed: BATS\nWrong: SBAT"_s;
    // Which word is shown is not known beforehand, so the expected details stay empty here and are
    // built in answers().
    QTest::newRow("valid or not right") << QuizKind::ValidOrNot << QString() << QStringList{ u"right"_s } << true
                                        << QString();
    QTest::newRow("valid or not wrong") << QuizKind::ValidOrNot << QString() << QStringList{ u"wrong"_s } << false
                                        << QString();
}

// The card is in the file, in its box, by the time the verdict shows.
void TestStudy::answers()
{
    QFETCH(QuizKind, kind);
    QFETCH(QString, shown);
    QFETCH(QStringList, typed);
    QFETCH(bool, right);
    QFETCH(QString, details);
    QVERIFY(openWindow());
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QVERIFY(enterStudy());
    startQuiz(kind);
    // The search finds BAT and TAB. Both have the letters ABT, so Anagrams asks one question,
    // while the other kinds ask one for each word.
    const qsizetype total = kind == QuizKind::Anagrams ? 1 : 2;
    QCOMPARE(text("progress"), u"Question 1 of %1 \u00b7 %2 left"_s.arg(total).arg(total - 1));
    if (!shown.isEmpty())
        QCOMPARE(text("question"), shown);
    // From here on `shown` is the real question, for the drawn ones as well, and serves as the key
    // to look the card up.
    shown = text("question");
    // Showing a question must not make a card yet; only the answer does.
    QVERIFY(!card(kind, shown));
    QCOMPARE(text("studyVerdict"), QString());

    if (kind == QuizKind::Anagrams) {
        QTest::keyClicks(child<QLineEdit>("answer"), typed[0]);
        QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    } else if (kind == QuizKind::Hooks) {
        QTest::keyClicks(child<QLineEdit>("frontHooks"), typed[0]);
        QTest::keyClicks(child<QLineEdit>("backHooks"), typed[1]);
        // Enter is pressed in the field that was typed in, so the two hooks rows check between
        // them that either field submits the answer.
        QTest::keyClick(child<QLineEdit>(typed[0].isEmpty() ? "backHooks" : "frontHooks"), Qt::Key_Return);
    } else {
        answerValidOrNot(typed[0] == u"right"_s);
        const bool inList = m_window->runner()->index()->contains(shown);
        details = (inList ? u"%1 is in the list."_s : u"%1 is not in the list."_s).arg(shown);
    }
    QCOMPARE(text("studyVerdict"), right ? u"Right"_s : u"Wrong"_s);
    QCOMPARE(child<QLabel>("studyVerdict")->accessibleName(), u"Verdict: "_s + text("studyVerdict"));
    QCOMPARE(text("verdictDetails"), details);
    const auto recorded = card(kind, shown);
    QVERIFY(recorded);
    // A first right answer puts the new card into box 1, a wrong one into box 0. Both count as
    // seen once.
    QCOMPARE(recorded->box, right ? 1 : 0);
    QCOMPARE(recorded->seen, 1);
    QCOMPARE(recorded->right, right ? 1 : 0);
    QVERIFY(!child<QLabel>("saveStatus")->isVisible());
    QCOMPARE(child<QLabel>("saveStatus")->accessibleName(), u"Save status: saved"_s);
}

// Every question once, Enter from answer to verdict to the next; the result
// at the end, and the answers' rows with their hooks on the way.
void TestStudy::quizToTheEnd()
{
    QVERIFY(openWindow());
    // Finds BAT, EAT, SAT and TAB, the four questions expected below.
    QVERIFY(search(QueryMode::Pattern, u"?a?"_s));
    QVERIFY(enterStudy());
    startQuiz(QuizKind::Hooks);
    QStringList asked;
    auto *answers = child<QListWidget>("answers");
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(text("progress"), u"Question %1 of 4 \u00b7 %2 left"_s.arg(i).arg(4 - i));
        asked << text("question");
        // Right only for BAT: S behind it and nothing in front.
        QTest::keyClicks(child<QLineEdit>("backHooks"), u"s"_s);
        // This Enter submits the answer. The one at the end of the loop goes to whatever has the
        // focus by then and must lead on, so the verdict has to move the focus out of the answer
        // field.
        QTest::keyClick(child<QLineEdit>("backHooks"), Qt::Key_Return);
        QCOMPARE(text("studyVerdict"), asked.last() == u"BAT"_s ? u"Right"_s : u"Wrong"_s);
        QCOMPARE(answers->count(), 1);
        if (asked.last() == u"TAB"_s)
            QCOMPARE(answers->item(0)->text(), u"s TAB s"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Alphabetical order, with no word twice or left out.
    QCOMPARE(asked, (QStringList{ u"BAT"_s, u"EAT"_s, u"SAT"_s, u"TAB"_s }));
    QVERIFY(child<QWidget>("studySetup")->isVisible());
    // The same S was typed each time: BAT takes exactly that, TAB also takes one in front, and EAT
    // and SAT have no hooks in this list. That leaves 1 of 4.
    QCOMPARE(text("outcome"), u"Quiz done: 1 of 4 right."_s);
    QCOMPARE(card(QuizKind::Hooks, u"EAT"_s)->box, 0);
    QCOMPARE(card(QuizKind::Hooks, u"BAT"_s)->box, 1);
}

// End Quiz, or another mode, leaves with what was answered kept.
void TestStudy::endQuizEarly()
{
    QVERIFY(openWindow());
    // Gives three anagram questions, ABT for BAT and TAB, AET for EAT and AST for SAT, so the quiz
    // is still under way after the first answer.
    QVERIFY(search(QueryMode::Pattern, u"?a?"_s));
    QVERIFY(enterStudy());
    startQuiz(QuizKind::Anagrams);
    QTest::keyClicks(child<QLineEdit>("answer"), u"bat tab"_s);
    QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    QTest::mouseClick(child<QPushButton>("endQuiz"), Qt::LeftButton);
    QVERIFY(child<QWidget>("studySetup")->isVisible());
    // Counts the answers given, not the three questions of the quiz.
    QCOMPARE(text("outcome"), u"Quiz ended: 1 of 1 answered right."_s);
    QCOMPARE(card(QuizKind::Anagrams, u"ABT"_s)->box, 1);

    startQuiz(QuizKind::Anagrams);
    // Leaving for another mode ends the quiz just as the button does. Coming back shows the setup
    // page with the outcome, not the question left open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(enterStudy());
    QVERIFY(child<QWidget>("studySetup")->isVisible());
    QCOMPARE(text("outcome"), u"Quiz ended: 0 of 0 answered right."_s);
}

void TestStudy::showDefinitions()
{
    QVERIFY(openWindow());
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QVERIFY(enterStudy());
    startQuiz(QuizKind::Anagrams);
    auto *define = child<QPushButton>("showDefinitions");
    // The definitions would give the answer away, so the button waits for the verdict.
    QVERIFY(!define->isEnabled());
    // An empty answer is accepted and judged wrong, which fills the list of answers without any
    // typing.
    QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    QCOMPARE(text("studyVerdict"), u"Wrong"_s);
    QTest::mouseClick(define, Qt::LeftButton);
    auto *definition = child<Raveridizi::DefinitionPanel>("definition");
    // No row has been picked by the test yet, so the first answer is the one defined; picking row
    // 1 below moves on to TAB.
    QCOMPARE(definition->word(), u"BAT"_s);
    auto *answers = child<QListWidget>("answers");
    QCOMPARE(answers->item(1)->text(), u"s TAB s"_s);
    answers->setCurrentRow(1);
    QTest::mouseClick(define, Qt::LeftButton);
    QCOMPARE(definition->word(), u"TAB"_s);
}

// Cards put in at fixed times in the past come back oldest first; those of
// another kind or list wait for theirs, and one due later today is counted
// but not asked yet.
void TestStudy::dueQuiz()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Today and tomorrow are the local days around now.
    if (QTime::currentTime() > QTime(23, 57))
        QSKIP("the day ends during the test");
    {
        Cardbox box(Cardbox::defaultFileName());
        // No random shift of the due times: a wrong answer then makes the card due exactly one day
        // after it was recorded, which the times below rely on.
        box.setSpread([] { return 0.0; });
        // Recorded a day less 60 seconds ago, it is due 60 seconds from now. That is still today,
        // because the check above skips the test in the last minutes before midnight.
        box.record(list, QuizKind::ValidOrNot, u"BAT"_s, false, now.addDays(-1).addSecs(60)); // due later today
        // AET goes in before the older ABT, so the order of recording cannot pass for the order of
        // due times.
        box.record(list, QuizKind::Anagrams, u"AET"_s, false, now.addDays(-10));
        box.record(list, QuizKind::Anagrams, u"ABT"_s, false, now.addDays(-20));
        box.record(list, QuizKind::Anagrams, u"ABST"_s, false, now); // due tomorrow
        box.record(list, QuizKind::Hooks, u"BAT"_s, false, now.addDays(-5));
        box.record(u"other.txt"_s, QuizKind::Anagrams, u"AT"_s, false, now.addDays(-5));
        QVERIFY(box.problem().isEmpty());
    }
    QVERIFY(openWindow());
    QVERIFY(enterStudy());
    // AET and ABT are overdue and ABST is due in a day. AT belongs to another list, and the BAT
    // cards to other kinds, so neither is counted.
    QCOMPARE(text("due"), u"Due today: 2 \u00b7 tomorrow: 1"_s);
    QCOMPARE(child<QLabel>("due")->accessibleName(), u"Due: Due today: 2 \u00b7 tomorrow: 1"_s);
    auto *kinds = child<QComboBox>("quizKind");
    kinds->setCurrentIndex(kinds->findText(u"Hooks"_s));
    QCOMPARE(text("due"), u"Due today: 1 \u00b7 tomorrow: 0"_s);
    QVERIFY(child<QPushButton>("startDueQuiz")->isEnabled());
    kinds->setCurrentIndex(kinds->findText(u"Valid or not"_s));
    QCOMPARE(text("due"), u"Due today: 1 \u00b7 tomorrow: 0"_s);
    // The count looks at the whole day, the button at this moment: the one card is due within a
    // minute but not yet.
    QVERIFY(!child<QPushButton>("startDueQuiz")->isEnabled());
    kinds->setCurrentIndex(kinds->findText(u"Anagrams"_s));

    QTest::mouseClick(child<QPushButton>("startDueQuiz"), Qt::LeftButton);
    QCOMPARE(text("progress"), u"Question 1 of 2 \u00b7 1 left"_s);
    QCOMPARE(text("question"), u"ABT"_s);
    QTest::keyClicks(child<QLineEdit>("answer"), u"bat tab"_s);
    QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(text("question"), u"AET"_s);
    QTest::keyClicks(child<QLineEdit>("answer"), u"ate eat eta tea"_s);
    QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    QCOMPARE(text("studyVerdict"), u"Right"_s);
    QTest::mouseClick(child<QPushButton>("next"), Qt::LeftButton);
    QCOMPARE(text("outcome"), u"Quiz done: 2 of 2 right."_s);
    // The two right answers move their cards past tomorrow, so the 1 left there is still ABST.
    QCOMPARE(text("due"), u"Due today: 0 \u00b7 tomorrow: 1"_s);
    QCOMPARE(card(QuizKind::Anagrams, u"ABT"_s)->box, 1);
    // Once when it was put in above and once in this quiz: the old card was updated, not replaced.
    QCOMPARE(card(QuizKind::Anagrams, u"AET"_s)->seen, 2);
}

// Answers the next file dialog with `fileName` once it shows.
// Out to a file and back, as the File menu's actions do once their dialog
// has a file; a file that cannot be read is an error, and nothing changes.
void TestStudy::exportAndImport()
{
    {
        Cardbox box(Cardbox::defaultFileName());
        box.record(list, QuizKind::Anagrams, u"ABT"_s, false, QDateTime::currentDateTimeUtc().addDays(-5));
    }
    QVERIFY(openWindow());
    QVERIFY(enterStudy());
    QCOMPARE(text("due"), u"Due today: 1 \u00b7 tomorrow: 0"_s);
    const QList<QAction *> actions = m_window->findChildren<QAction *>();
    // The menu is only checked for having both actions. Their dialogs are not opened; the calls
    // below go straight to StudyMode with a file name.
    for (const QString &name : { u"E&xport Cardbox\u2026"_s, u"&Import Cardbox\u2026"_s }) {
        QVERIFY2(std::any_of(actions.begin(), actions.end(), [&](QAction *a) { return a->text() == name; }),
                 qPrintable(name));
    }
    auto *study = m_window->findChild<Raveridizi::StudyMode *>();
    QVERIFY(study);

    const QString exported = m_data->filePath(u"cards.txt"_s);
    study->exportCardbox(exported);
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // This local hides the helper text(), which is why the calls below are written this->text().
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("list.txt\tanagrams\tABT\t"), text.constData());

    // The same card under another question is a card more.
    const QString imported = m_data->filePath(u"more.txt"_s);
    // Only the question changes, so the new card keeps the due time of the exported one and is due
    // today as well: 1 becomes 2.
    QVERIFY(writeFile(imported, QByteArray(text).replace("\tABT\t", "\tAET\t")));
    study->importCardbox(imported);
    QCOMPARE(child<QLabel>("message")->text(), u"1 card added or updated from %1."_s.arg(imported));
    QCOMPARE(this->text("due"), u"Due today: 2 \u00b7 tomorrow: 0"_s);
    QVERIFY(card(QuizKind::Anagrams, u"AET"_s));

    const QString bad = m_data->filePath(u"bad.txt"_s);
    QVERIFY(writeFile(bad, "not a cardbox\n"));
    QString message;
    try {
        // A bad file is reported by an exception, whose message must name the file. If nothing
        // were thrown, `message` would stay empty and the next check would fail.
        study->importCardbox(bad);
    } catch (const Raveridizi::Error &error) {
        message = error.message();
    }
    QVERIFY2(message.contains(bad), qPrintable(message));
    QCOMPARE(this->text("due"), u"Due today: 2 \u00b7 tomorrow: 0"_s);
}

void TestStudy::timerSetting_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("seconds"); // -1: refused

    QTest::newRow("not set") << QByteArray() << 0;
    QTest::newRow("zero") << QByteArray("StudyTimerSeconds=0") << 0;
    QTest::newRow("one") << QByteArray("StudyTimerSeconds=1") << 1;
    QTest::newRow("an hour") << QByteArray("StudyTimerSeconds=3600") << 3600;
    QTest::newRow("over an hour") << QByteArray("StudyTimerSeconds=3601") << -1;
    QTest::newRow("negative") << QByteArray("StudyTimerSeconds=-1") << -1;
    QTest::newRow("fraction") << QByteArray("StudyTimerSeconds=1.5") << -1;
    QTest::newRow("minutes") << QByteArray("StudyTimerSeconds=1:30") << -1;
    // A key with no value is refused, unlike a missing key, which means no timer.
    QTest::newRow("empty") << QByteArray("StudyTimerSeconds=") << -1;
}

// A bad value is said in the window, and no timer runs.
void TestStudy::timerSetting()
{
    QFETCH(QByteArray, line);
    QFETCH(int, seconds);
    QVERIFY(openWindow(line + '\n'));
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QVERIFY(enterStudy());
    // Read before the quiz starts, so that it is the message from entering Study.
    const QString message = child<QLabel>("message")->text();
    if (seconds >= 0) {
        QCOMPARE(message, QString());
    } else {
        // Loads the same settings file again, since the message quotes the file's name and the
        // value as it was written there.
        const Raveridizi::Settings settings = Raveridizi::Settings::load();
        QCOMPARE(message, u"The setting StudyTimerSeconds in %1 must be a whole number of seconds from 0 (no timer) "
                          "to 3600, but it is %2"_s.arg(settings.fileName,
                                                        Raveridizi::quotedSettingValue(settings.studyTimerSeconds)));
    }
    startQuiz(QuizKind::Anagrams);
    QCOMPARE(child<QLabel>("timer")->isVisible(), seconds > 0);
    // Minutes are not turned into hours and seconds have two digits: 3600 shows as 60:00 and 1 as
    // 0:01.
    if (seconds > 0)
        QCOMPARE(text("timer"), u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0')));
}

void TestStudy::timerSubmits_data()
{
    QTest::addColumn<QuizKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("anagrams typed in time") << QuizKind::Anagrams << u"bat tab"_s << u"Right"_s;
    QTest::newRow("anagrams half typed") << QuizKind::Anagrams << u"bat"_s << u"Wrong"_s;
    QTest::newRow("valid or not unanswered") << QuizKind::ValidOrNot << QString() << u"Wrong"_s;
}

// The answer as it stands when the time runs out is the answer, recorded.
void TestStudy::timerSubmits()
{
    QFETCH(QuizKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    QVERIFY(openWindow("StudyTimerSeconds=1\n"));
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QVERIFY(enterStudy());
    startQuiz(kind);
    if (!typed.isEmpty())
        QTest::keyClicks(child<QLineEdit>("answer"), typed);
    QCOMPARE(text("studyVerdict"), QString());
    // Waits with the event loop running, without which the timer could not fire. No key is pressed
    // from here on.
    QTRY_COMPARE_WITH_TIMEOUT(text("studyVerdict"), verdict, patience);
    QCOMPARE(text("timer"), u"0:00"_s);
    QCOMPARE(child<QLabel>("timer")->accessibleName(), u"Timer: 0:00"_s);
    const auto recorded = card(kind, text("question"));
    QVERIFY(recorded);
    QCOMPARE(recorded->box, verdict == u"Right"_s ? 1 : 0);
    // The focus moves on as it does after an answer by hand, so Enter leads to the next question.
    QVERIFY(child<QPushButton>("next")->hasFocus());
}

// The data folder is a file: no cardbox; the quiz goes on, saving nothing.
void TestStudy::cardboxCannotBeOpened()
{
    const QString notFolder = m_data->filePath(u"file"_s);
    QVERIFY(writeFile(notFolder, "a file\n"));
    // Overrides the folder from init, and must do so before the window opens. No folder can be
    // made below a plain file, so the cardbox has no place to go.
    qputenv("XDG_DATA_HOME", QFile::encodeName(notFolder));
    QVERIFY(openWindow());
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QVERIFY(enterStudy());
    const QString message = child<QLabel>("message")->text();
    QVERIFY2(!message.isEmpty(), "no message");
    // The reason is given twice: as a message, and after the words that stay under the quiz.
    QCOMPARE(text("saveStatus"), u"Answers are not being saved: "_s + message);
    QCOMPARE(text("due"), u"No cardbox: nothing is due."_s);
    startQuiz(QuizKind::Anagrams);
    QTest::keyClicks(child<QLineEdit>("answer"), u"bat tab"_s);
    QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    QCOMPARE(text("studyVerdict"), u"Right"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(text("outcome"), u"Quiz done: 1 of 1 right."_s);
}

// A file that is no database is set aside and said so, once; the answers go
// to a new one.
void TestStudy::damagedCardbox()
{
    const QString fileName = Cardbox::defaultFileName();
    // The data folder is new and empty, so the cardbox's own folder has to be made before a file
    // can be put there.
    QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
    // Not empty on purpose: SQLite takes an empty file for a new database, while these bytes lack
    // the header it looks for.
    QVERIFY(writeFile(fileName, QByteArray(8192, 'x')));
    QVERIFY(openWindow());
    QVERIFY(search(QueryMode::Anagram, u"abt"_s));
    QVERIFY(enterStudy());
    const QString notice = child<QLabel>("message")->text();
    QVERIFY2(notice.contains(fileName), qPrintable(notice));
    // Hidden, because the new cardbox works and answers are being saved; the notice is only about
    // the old file.
    QVERIFY(!child<QLabel>("saveStatus")->isVisible());
    startQuiz(QuizKind::Anagrams);
    QTest::keyClicks(child<QLineEdit>("answer"), u"bat tab"_s);
    QTest::keyClick(child<QLineEdit>("answer"), Qt::Key_Return);
    QCOMPARE(text("studyVerdict"), u"Right"_s);
    QCOMPARE(card(QuizKind::Anagrams, u"ABT"_s)->box, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Once: leaving and coming back says it no more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(enterStudy());
    QCOMPARE(child<QLabel>("message")->text(), QString());
}

// Another program holds the file: the answers wait, said under the quiz, and
// go in with the first answer after it lets go.
void TestStudy::lockedCardboxSavesLater()
{
    { Cardbox made(Cardbox::defaultFileName()); }
    // The cardbox was made and closed above, so the file is already in place when the window opens
    // it and the lock is taken.
    QVERIFY(openWindow());
    QVERIFY(search(QueryMode::Pattern, u"?a?"_s));
    QVERIFY(enterStudy());
    startQuiz(QuizKind::Hooks);
    {
        // A connection with its own name, so that it does not replace one the window uses. SQLite
        // sees it as another user of the file, just like a second program.
        auto db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"locker"_s);
        db.setDatabaseName(Cardbox::defaultFileName());
        QVERIFY(db.open());
        QSqlQuery lock(db);
        QVERIFY(lock.exec(u"BEGIN EXCLUSIVE"_s));
        // Both fields are empty, which is wrong for the first question, BAT, since it takes an S.
        // The verdict must come although the card cannot be written.
        QTest::keyClick(child<QLineEdit>("backHooks"), Qt::Key_Return);
        QCOMPARE(text("studyVerdict"), u"Wrong"_s);
        QVERIFY2(text("saveStatus").startsWith(u"The study file %1 is locked by another program"_s.arg(
                     Cardbox::defaultFileName())),
                 qPrintable(text("saveStatus")));
        QVERIFY(text("saveStatus").endsWith(u": answers are not being saved (1 waiting)."_s));
        QCOMPARE(child<QLabel>("saveStatus")->accessibleName(), u"Save status: "_s + text("saveStatus"));
        // Lets go of the file before the next answer. The query and `db` end with this block, as
        // Qt wants no object using a connection when removeDatabase is called.
        QVERIFY(lock.exec(u"ROLLBACK"_s));
        db.close();
    }
    QSqlDatabase::removeDatabase(u"locker"_s);
    // Still the question answered under the lock; it is kept because the next Enter replaces it.
    const QString first = text("question");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // This answer is the first since the lock ended, and saving it must also save the one waiting.
    // Hence both cards are looked up below.
    QTest::keyClick(child<QLineEdit>("backHooks"), Qt::Key_Return);
    QCOMPARE(text("saveStatus"), QString());
    QVERIFY(!child<QLabel>("saveStatus")->isVisible());
    QVERIFY(card(QuizKind::Hooks, first));
    QVERIFY(card(QuizKind::Hooks, text("question")));
}

// Makes the QApplication that widgets, focus and key events need, then runs the slots.
QTEST_MAIN(TestStudy)
#include "tst_study.moc"
