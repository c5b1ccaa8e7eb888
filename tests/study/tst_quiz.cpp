/*
 * Checks how a word quiz is made, asked and marked, through the functions of Quiz. initTestCase()
 * first loads the full word list and writes a small fixture list, and the two indexes built from
 * them are shared by the tests that need a list. Where a slot has a _data() twin, the twin fills a
 * table and Qt Test runs the slot once for each row. The marking tests build their questions by
 * hand with literalQuestion(), so they need no list and a failure there points at the marking
 * itself.
 */
#include "casemapping.h"
#include "plainwordlist.h"
#include "quiz.h"
#include "testfiles.h"
#include "wordindex.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

// Test table columns are typed through Qt's metatypes: this lets a column hold a QuizKind and
// QFETCH read it back. The macro specializes a template of Qt's, so it has to stay outside any
// namespace.
Q_DECLARE_METATYPE(QuizKind)

namespace {

const QString azLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;

// Every word made from `word` by putting one of `letters` in place of one of
// its units.
QStringList changesOf(const QString &word, const QString &letters)
{
    // Goes place by place and, within a place, through the letters in the order given. CAT with A
    // to Z gives 3 × 25 = 75 changes; CAFÉ gives 3 × 25 + 26 = 101, as É is not among the letters
    // to skip. An empty word gives none.
    QStringList changes;
    for (qsizetype i = 0; i < word.size(); ++i) {
        for (const QChar letter : letters) {
            if (letter == word[i])
                continue;
            QString change = word;
            change[i] = letter;
            changes << change;
        }
    }
    return changes;
}

// The places where two words of one length differ; -1 for lengths that differ.
qsizetype differences(QStringView a, QStringView b)
{
    // A near miss must give exactly 1, so -1 fails that check just as 0, the same word, does.
    if (a.size() != b.size())
        return -1;
    // Each comparison adds 0 or 1: CAT against CAZ gives 0 + 0 + 1 = 1. Units are compared as they
    // are, so callers bring both words to capitals first.
    qsizetype count = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

Question literalQuestion(QuizKind kind, const QString &shown, const QStringList &words,
                         const QString &front = {}, const QString &back = {})
{
    Question question;
    question.kind = kind;
    question.shown = shown;
    question.words = words;
    question.frontHooks = front;
    question.backHooks = back;
    // Taken from the words, so a test cannot hand over a flag that contradicts them.
    question.valid = !words.isEmpty();
    return question;
}

} // namespace

// Qt Test finds the private slots by name and runs initTestCase() before the others. A table slot
// must be named exactly as its test plus _data, or the test would run without its rows.
class TestQuiz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void alphagram_data();
    void alphagram();

    void questionsFromWords_data();
    void questionsFromWords();
    void validOrNotQuizOfWholeList();

    void question_data();
    void question();

    void nearMissIsNeverListed();
    void nearMissTriesEveryChange_data();
    void nearMissTriesEveryChange();

    void markAnagrams_data();
    void markAnagrams();
    void markHooks_data();
    void markHooks();
    void markValidOrNot_data();
    void markValidOrNot();

private:
    // Declared before the indexes and so destroyed after them: the folder goes only once m_fixture
    // is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<WordIndex> m_enable;
    // CAT and every one-letter change of it but CAZ; DOG and every change of
    // it; CAFÉ and every change of it to A to Z; ACT and TAC.
    std::unique_ptr<WordIndex> m_fixture;
};

void TestQuiz::initTestCase()
{
    m_enable = std::make_unique<WordIndex>(QStringLiteral(RAVERIDIZI_WORD_LIST));
    // A floor, not an exact count. When it fails, Qt Test skips the tests that follow, instead of
    // letting a missing or shortened list show up as many puzzling failures.
    QVERIFY(m_enable->size() > 170000);

    QStringList lines = changesOf(u"CAT"_s, azLetters);
    // Exactly one removal proves that CAZ was there. It is then the only change of CAT left
    // unlisted, which nearMissTriesEveryChange() relies on.
    QVERIFY(lines.removeAll(u"CAZ"_s) == 1);
    lines << u"cat"_s << u"dog"_s << changesOf(u"DOG"_s, azLetters) << u"café"_s
          << changesOf(u"CAFÉ"_s, azLetters) << u"act"_s << u"tac"_s;
    QVERIFY(m_dir.isValid());
    const QString fileName = m_dir.filePath(u"fixture.txt"_s);
    // UTF-8 carries the É of the CAFÉ lines. The last word has no line end after it, as join()
    // puts one only between lines.
    QVERIFY(writeFile(fileName, lines.join(u'\n').toUtf8()));
    m_fixture = std::make_unique<WordIndex>(fileName);
}

void TestQuiz::alphagram_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower") << u"retains"_s << u"AEINRST"_s;
    QTest::newRow("mixed case") << u"ReTaInS"_s << u"AEINRST"_s;
    // Letters are ordered by code: É (U+00C9) and ß (U+00DF) both lie beyond Z (U+005A), so they
    // come last.
    QTest::newRow("accented letter after Z") << u"café"_s << u"ACFÉ"_s;
    // One unit to one: ß stays, where QString::toUpper would give SS.
    QTest::newRow("sharp s") << u"straße"_s << u"AERSTß"_s;
    QTest::newRow("dotless i") << u"ıt"_s << u"IT"_s;
    QTest::newRow("surrogate pair kept whole") << u"b\U0001D49Ca"_s << u"AB\U0001D49C"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestQuiz::alphagram()
{
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QCOMPARE(Quiz::alphagram(word), expected);
}

void TestQuiz::questionsFromWords_data()
{
    QTest::addColumn<QuizKind>("kind");
    QTest::addColumn<QStringList>("expected");
    // cat, Act, tac and CAT share the letters ACT, and dog and god share DGO, so seven words make
    // three questions, each at the place of its first word.
    QTest::newRow("anagrams") << QuizKind::Anagrams << QStringList{ u"ACT"_s, u"DGO"_s, u"OOZ"_s };
    // A hooks question keeps the word itself, so only CAT, a repeat of cat in capitals, is
    // dropped.
    QTest::newRow("hooks") << QuizKind::Hooks
                           << QStringList{ u"CAT"_s, u"DOG"_s, u"ACT"_s, u"TAC"_s, u"GOD"_s, u"ZOO"_s };
}

void TestQuiz::questionsFromWords()
{
    QFETCH(QuizKind, kind);
    QFETCH(QStringList, expected);
    // GOD and ZOO are not in the fixture, yet both kinds expect a question for them: the words are
    // taken as given, without a lookup deciding which to ask.
    const QStringList words{ u"cat"_s, u"dog"_s, u"Act"_s, u"tac"_s, u"god"_s, u"zoo"_s, u"CAT"_s };
    QCOMPARE(Quiz::questionsFromWords(*m_fixture, kind, words, 1), expected);
}

void TestQuiz::validOrNotQuizOfWholeList()
{
    const QStringList words = PlainWordList::linesOf(QStringLiteral(RAVERIDIZI_WORD_LIST));
    const QStringList quiz = Quiz::questionsFromWords(*m_enable, QuizKind::ValidOrNot, words, 7);
    // The seed settles the whole quiz: 7 must give the same questions again, and 8 must give
    // others.
    QCOMPARE(Quiz::questionsFromWords(*m_enable, QuizKind::ValidOrNot, words, 7), quiz);
    QVERIFY(Quiz::questionsFromWords(*m_enable, QuizKind::ValidOrNot, words, 8) != quiz);
    // A set drops repeats, so equal sizes mean that no question is asked twice.
    QCOMPARE(QSet<QString>(quiz.begin(), quiz.end()).size(), quiz.size());
    // Only the rare near miss that two words share is asked once for both.
    QVERIFY2(quiz.size() > words.size() * 99 / 100, qPrintable(QString::number(quiz.size())));

    // Each question is its word or a near miss of it, in the words' order.
    qsizetype word = 0;
    qsizetype misses = 0;
    for (const QString &shown : quiz) {
        // The index decides which rule a question is held to: a listed one must equal a word, an
        // unlisted one must be a single change away from it.
        const bool listed = m_enable->contains(shown);
        // The position only moves forward, which is what checks the order and keeps the walk to
        // one pass over the list. Taking the first word that fits leaves the most words for later
        // questions, so the walk runs out only when no match in order exists.
        while (word < words.size()
               && (listed ? shown != upperCased(words[word]) : differences(shown, upperCased(words[word])) != 1))
            ++word;
        QVERIFY2(word < words.size(), qPrintable(shown));
        misses += !listed;
        // Without this step one word could account for two questions in a row.
        ++word;
    }
    // About half of the questions should be near misses; the band is 40 to 60 percent. For 170000
    // questions that means more than 68000 and fewer than 102000.
    QVERIFY2(misses > quiz.size() * 2 / 5 && misses < quiz.size() * 3 / 5, qPrintable(QString::number(misses)));

    // A word with no near miss is asked as itself.
    for (quint32 seed = 0; seed < 20; ++seed)
        QCOMPARE(Quiz::questionsFromWords(*m_fixture, QuizKind::ValidOrNot, { u"dog"_s }, seed),
                 QStringList{ u"DOG"_s });
}

void TestQuiz::question_data()
{
    QTest::addColumn<QuizKind>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    QTest::addColumn<bool>("valid");

    const QStringList aeinrst{ u"ANESTRI"_s, u"ANTSIER"_s, u"NASTIER"_s, u"RATINES"_s, u"RETAINS"_s,
                               u"RETINAS"_s, u"RETSINA"_s, u"STAINER"_s, u"STEARIN"_s };
    const QStringList bat{ u"BAT"_s };
    const QStringList none;
    // An anagram question carries no hooks, and its valid flag stays false even when it has words.
    const auto anagrams = [&](const char *name, const QString &shown, const QStringList &words) {
        QTest::newRow(name) << QuizKind::Anagrams << shown << words << QString() << QString() << false;
    };
    anagrams("anagrams", u"AEINRST"_s, aeinrst);
    anagrams("anagrams, lower case", u"aeinrst"_s, aeinrst);
    // Finds the same nine words, but question() expects `shown` to be only capitalized: it must
    // stay RETAINS and not become AEINRST.
    anagrams("anagrams, unsorted", u"RETAINS"_s, aeinrst);
    anagrams("anagrams, none", u"QQQ"_s, none);
    // As a rack each of these would make words.
    anagrams("anagrams, blank", u"A?"_s, none);
    anagrams("anagrams, class", u"[AB]T"_s, none);
    anagrams("anagrams, star", u"AT*"_s, none);

    // Hooks are one string of lower-case letters in order, one letter for each longer word: ehst
    // stands for BATE, BATH, BATS and BATT.
    QTest::newRow("hooks") << QuizKind::Hooks << u"BAT"_s << bat << QString() << u"ehst"_s << false;
    QTest::newRow("hooks, both sides") << QuizKind::Hooks << u"are"_s << QStringList{ u"ARE"_s }
                                       << u"bcdfhmprtwy"_s << u"as"_s << false;
    // The words are empty as AC is not listed, but hooks are looked up all the same: l gives LAC
    // and t gives ACT.
    QTest::newRow("hooks, not a word") << QuizKind::Hooks << u"AC"_s << none << u"lmpsv"_s << u"et"_s << false;

    QTest::newRow("valid") << QuizKind::ValidOrNot << u"BAT"_s << bat << QString() << QString() << true;
    QTest::newRow("valid, lower case") << QuizKind::ValidOrNot << u"bat"_s << bat << QString() << QString() << true;
    QTest::newRow("invalid") << QuizKind::ValidOrNot << u"BATZ"_s << none << QString() << QString() << false;
}

void TestQuiz::question()
{
    QFETCH(QuizKind, kind);
    QFETCH(QString, shown);
    QFETCH(QStringList, words);
    QFETCH(QString, front);
    QFETCH(QString, back);
    QFETCH(bool, valid);
    const Question question = Quiz::question(*m_enable, kind, shown);
    QCOMPARE(question.kind, kind);
    QCOMPARE(question.shown, upperCased(shown));
    QCOMPARE(question.words, words);
    QCOMPARE(question.frontHooks, front);
    QCOMPARE(question.backHooks, back);
    QCOMPARE(question.valid, valid);
}

void TestQuiz::nearMissIsNeverListed()
{
    const QStringList words = PlainWordList::linesOf(QStringLiteral(RAVERIDIZI_WORD_LIST));
    QSet<QString> misses;
    // Samples the list from end to end without the cost of each word: 170000 words would give 1753
    // samples, and five seeds each make 8765 near misses.
    for (qsizetype i = 0; i < words.size(); i += 97) {
        const QString upper = upperCased(words[i]);
        for (quint32 seed = 0; seed < 5; ++seed) {
            // Keeps the five seeds of a word distinct and shifts them from word to word: the word
            // at 97 gets 97, 8016, 15935 and so on.
            const QString miss = Quiz::nearMiss(*m_enable, words[i], seed * 7919 + quint32(i));
            QVERIFY2(!m_enable->contains(miss), qPrintable(miss));
            // Exactly 1 covers two rules at once: the length is kept, and one unit really differs.
            QVERIFY2(differences(miss, upper) == 1, qPrintable(upper + u' ' + miss));
            for (const QChar unit : miss)
                QVERIFY2(azLetters.contains(unit), qPrintable(miss));
            misses.insert(miss);
        }
    }
    // The seed draws the place and letter: a word's five are not one.
    QVERIFY(misses.size() > words.size() / 97 * 3);
    QCOMPARE(Quiz::nearMiss(*m_enable, u"BAT"_s, 3), Quiz::nearMiss(*m_enable, u"BAT"_s, 3));
}

void TestQuiz::nearMissTriesEveryChange_data()
{
    // Holds each result that some seed may give, in no special order. An empty string stands for
    // no near miss at all.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("possible");
    QTest::newRow("one change left") << u"cat"_s << QStringList{ u"CAZ"_s };
    QTest::newRow("every change listed") << u"DOG"_s << QStringList{ QString() };
    // A–Z are all taken: only the word's own É makes a near miss.
    QTest::newRow("own letter beyond A-Z") << u"café"_s << QStringList{ u"ÉAFÉ"_s, u"CÉFÉ"_s, u"CAÉÉ"_s };
    // A- would be unlisted too, so the empty result shows that a word without letters gets no near
    // miss.
    QTest::newRow("no letters") << u"--"_s << QStringList{ QString() };
    QTest::newRow("empty") << QString() << QStringList{ QString() };
}

void TestQuiz::nearMissTriesEveryChange()
{
    QFETCH(QString, word);
    QFETCH(QStringList, possible);
    QSet<QString> seen;
    for (quint32 seed = 0; seed < 60; ++seed) {
        const QString miss = Quiz::nearMiss(*m_fixture, word, seed);
        QVERIFY2(possible.contains(miss), qPrintable(miss));
        seen.insert(miss);
    }
    // With the check in the loop, equal sizes mean that each possible result came up and nothing
    // else did. If three results are equally likely, 60 draws miss a given one less than once in
    // ten billion; the seeds are fixed, so the outcome does not vary between runs.
    QCOMPARE(seen.size(), possible.size());
}

void TestQuiz::markAnagrams_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("wrong");

    const QStringList act{ u"ACT"_s, u"CAT"_s, u"TAC"_s };
    // The found words come in the order of the question's words, not in the order typed.
    QTest::newRow("all") << act << u"tac cat act"_s << true << act << QStringList() << QStringList();
    QTest::newRow("case and separators") << act << u"Cat,aCT;\ttac-"_s << true << act << QStringList() << QStringList();
    QTest::newRow("typed twice") << act << u"cat act CAT tac"_s << true << act << QStringList() << QStringList();
    QTest::newRow("some") << act << u"tac"_s << false << QStringList{ u"TAC"_s } << QStringList{ u"ACT"_s, u"CAT"_s }
                          << QStringList();
    // One wrong word spoils the answer even when all three are found. TCA has the right letters
    // but is not among the words.
    QTest::newRow("all and a wrong one") << act << u"cat tca act tac"_s << false << act << QStringList()
                                         << QStringList{ u"TCA"_s };
    // The digit splits ca7t into CA and T, both wrong, so CAT counts as missed.
    QTest::newRow("digit separates") << act << u"ca7t act tac"_s << false << QStringList{ u"ACT"_s, u"TAC"_s }
                                     << QStringList{ u"CAT"_s } << QStringList{ u"CA"_s, u"T"_s };
    QTest::newRow("empty") << act << QString() << false << QStringList() << act << QStringList();
    // With nothing to find, typing nothing is the right answer, and a lone space counts as
    // nothing.
    QTest::newRow("no words, empty") << QStringList() << u" "_s << true << QStringList() << QStringList()
                                     << QStringList();
    QTest::newRow("no words, one typed") << QStringList() << u"cat"_s << false << QStringList() << QStringList()
                                         << QStringList{ u"CAT"_s };
}

void TestQuiz::markAnagrams()
{
    QFETCH(QStringList, words);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(QStringList, found);
    QFETCH(QStringList, missed);
    QFETCH(QStringList, wrong);
    const Marking marking = Quiz::markAnagrams(literalQuestion(QuizKind::Anagrams, u"ACT"_s, words), typed);
    QCOMPARE(marking.right, right);
    QCOMPARE(marking.found, found);
    QCOMPARE(marking.missed, missed);
    QCOMPARE(marking.wrong, wrong);
}

void TestQuiz::markHooks_data()
{
    QTest::addColumn<QString>("frontHooks");
    QTest::addColumn<QString>("backHooks");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("wrong");

    // Results are whole words, front hooks before back ones: a and o before BAT, then h and s
    // after it.
    const QStringList all{ u"ABAT"_s, u"OBAT"_s, u"BATH"_s, u"BATS"_s };
    QTest::newRow("exact") << u"ao"_s << u"hs"_s << u"ao"_s << u"hs"_s << true << all << QStringList() << QStringList();
    QTest::newRow("order and case") << u"ao"_s << u"hs"_s << u"Oa"_s << u"SH"_s << true << all << QStringList()
                                    << QStringList();
    // A repeated letter counts once, and the 1 is passed over like the punctuation instead of
    // being marked wrong.
    QTest::newRow("separators and twice") << u"ao"_s << u"hs"_s << u"a, o a"_s << u"h-s;1"_s << true << all
                                          << QStringList() << QStringList();
    // U+017F, the long s, has S as its capital. Letters are matched by capital, so it counts as
    // the hook s.
    QTest::newRow("letter of the same capital") << u"ao"_s << u"hs"_s << u"ao"_s << u"h\u017F"_s << true << all
                                                << QStringList() << QStringList();
    // Each side is marked on its own: h is a back hook, so typed in front it gives HBAT, which is
    // wrong.
    QTest::newRow("sides swapped") << u"ao"_s << u"hs"_s << u"hs"_s << u"ao"_s << false << QStringList() << all
                                   << QStringList{ u"HBAT"_s, u"SBAT"_s, u"BATA"_s, u"BATO"_s };
    QTest::newRow("some, one wrong") << u"ao"_s << u"hs"_s << u"a"_s << u"sz"_s << false
                                     << QStringList{ u"ABAT"_s, u"BATS"_s } << QStringList{ u"OBAT"_s, u"BATH"_s }
                                     << QStringList{ u"BATZ"_s };
    QTest::newRow("empty") << u"ao"_s << u"hs"_s << QString() << QString() << false << QStringList() << all
                           << QStringList();
    QTest::newRow("no hooks, empty") << QString() << QString() << u" "_s << QString() << true << QStringList()
                                     << QStringList() << QStringList();
    QTest::newRow("no hooks, one typed") << QString() << QString() << QString() << u"s"_s << false << QStringList()
                                         << QStringList() << QStringList{ u"BATS"_s };
}

void TestQuiz::markHooks()
{
    QFETCH(QString, frontHooks);
    QFETCH(QString, backHooks);
    QFETCH(QString, front);
    QFETCH(QString, back);
    QFETCH(bool, right);
    QFETCH(QStringList, found);
    QFETCH(QStringList, missed);
    QFETCH(QStringList, wrong);
    const Question question = literalQuestion(QuizKind::Hooks, u"BAT"_s, { u"BAT"_s }, frontHooks, backHooks);
    const Marking marking = Quiz::markHooks(question, front, back);
    QCOMPARE(marking.right, right);
    QCOMPARE(marking.found, found);
    QCOMPARE(marking.missed, missed);
    QCOMPARE(marking.wrong, wrong);
}

void TestQuiz::markValidOrNot_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("saidValid");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("wrong");
    const QStringList bat{ u"BAT"_s };
    QTest::newRow("valid, said valid") << true << true << true << bat << QStringList() << QStringList();
    // A listed word that was refused is missed; in the next row, an unlisted one that was accepted
    // is wrong.
    QTest::newRow("valid, said invalid") << true << false << false << QStringList() << bat << QStringList();
    QTest::newRow("invalid, said valid") << false << true << false << QStringList() << QStringList() << bat;
    QTest::newRow("invalid, said invalid") << false << false << true << QStringList() << QStringList() << QStringList();
}

void TestQuiz::markValidOrNot()
{
    QFETCH(bool, valid);
    QFETCH(bool, saidValid);
    QFETCH(bool, right);
    QFETCH(QStringList, found);
    QFETCH(QStringList, missed);
    QFETCH(QStringList, wrong);
    // literalQuestion() takes its valid flag from this list, so BAT or nothing is what sets the
    // case.
    const QStringList words = valid ? QStringList{ u"BAT"_s } : QStringList();
    const Question question = literalQuestion(QuizKind::ValidOrNot, u"BAT"_s, words);
    const Marking marking = Quiz::markValidOrNot(question, saidValid);
    QCOMPARE(marking.right, right);
    QCOMPARE(marking.found, found);
    QCOMPARE(marking.missed, missed);
    QCOMPARE(marking.wrong, wrong);
}

// Makes a main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestQuiz)
#include "tst_quiz.moc"
