#include "quiz.h"

#include "casemapping.h"
#include "play.h"
#include "wordindex.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// Whether `text` is a word's letters and nothing else (a combining mark
// belongs to its letter): only such a text is safe to hand the word index as
// a rack, where "?", "[" and "*" stand for tiles.
bool onlyLetters(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!QChar::isLetter(code) && !QChar::isMark(code))
            return false;
    }
    return true;
}

// The distinct words of `typed`, in capitals.
QStringList typedWords(QStringView typed)
{
    QStringList words = wordsOfPlay(typed.toString());
    for (QString &word : words)
        word = upperCased(std::move(word));
    words.removeDuplicates();
    return words;
}

// The letters typed for one side of a hook, each once, in order, written as
// the word index writes hooks: its capital lower-cased, so that a letter
// matches the hook its capital makes (a long ſ is an s).
QString typedLetters(QStringView typed)
{
    QString letters;
    for (const QChar unit : typed) {
        const QChar lower(lowerCasedUnit(upperCasedUnit(unit.unicode())));
        if (unit.isLetter() && !letters.contains(lower))
            letters += lower;
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Found, missed and wrong, each alphabetical, from what was given and what
// is right.
Marking compared(QStringList given, QStringList expected)
{
    given.sort();
    expected.sort();
    Marking marking;
    for (const QString &word : std::as_const(given))
        (expected.contains(word) ? marking.found : marking.wrong) << word;
    for (const QString &word : std::as_const(expected)) {
        if (!given.contains(word))
            marking.missed << word;
    }
    marking.right = marking.missed.isEmpty() && marking.wrong.isEmpty();
    return marking;
}

QString sortedUnits(QString units)
{
    std::sort(units.begin(), units.end());
    return units;
}

// A near miss of `word` drawn from `random` (see Quiz::nearMiss).
QString nearMissDrawn(const WordIndex &index, QStringView word, QRandomGenerator &random)
{
    const QString upper = upperCased(word.toString());
    // The letters a place may take: A to Z, and for a word with letters
    // beyond them its own as well, so that the near miss of a French word may
    // hold an É as the word does.
    QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    std::vector<qsizetype> places;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        if (!upper[i].isLetter())
            continue;
        places.push_back(i);
        if (upper[i].unicode() > 0x7f && !letters.contains(upper[i]))
            letters += upper[i];
    }
    // Every place and letter in a shuffled order until one is not a word of
    // the list, so that only a word whose every change is listed has none.
    // Most words have one at the first try: the shuffle goes only as far as
    // it is tried, keeping just the pairs it has moved.
    const quint32 count = quint32(letters.size());
    const quint32 pairs = quint32(places.size()) * count;
    QHash<quint32, quint32> moved;
    for (quint32 i = 0; i < pairs; ++i) {
        const quint32 j = i + random.bounded(pairs - i);
        const quint32 pair = moved.value(j, j);
        const qsizetype at = places[pair / count];
        const QChar letter = letters[pair % count];
        if (letter != upper[at]) {
            QString miss = upper;
            miss[at] = letter;
            if (!index.contains(miss))
                return miss;
        }
        moved.insert(j, moved.value(i, i));
    }
    return {};
}

} // namespace

QString Quiz::alphagram(QStringView word)
{
    QString upper = upperCased(word.toString());
    if (std::none_of(upper.cbegin(), upper.cend(), [](QChar unit) { return unit.isSurrogate(); })) {
        std::sort(upper.begin(), upper.end());
        return upper;
    }
    // By code point, a surrogate pair kept whole so that the shown text, and
    // the card stored from it, stays valid UTF-16.
    QList<uint> codes = upper.toUcs4();
    std::sort(codes.begin(), codes.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), codes.size());
}

QStringList Quiz::questionsFromWords(const WordIndex &index, QuizKind kind, const QStringList &words, quint32 seed)
{
    QStringList questions;
    QSet<QString> asked;
    asked.reserve(words.size());
    const auto ask = [&](QString shown) {
        if (shown.isEmpty() || asked.contains(shown))
            return;
        asked.insert(shown);
        questions << std::move(shown);
    };
    QRandomGenerator random(seed);
    for (const QString &word : words) {
        switch (kind) {
        case QuizKind::Anagrams:
            ask(alphagram(word));
            break;
        case QuizKind::Hooks:
            ask(upperCased(word));
            break;
        case QuizKind::ValidOrNot: {
            // One generator for the whole quiz: seeding one costs far more
            // than a word's draws.
            const QString near = random.bounded(2u) ? nearMissDrawn(index, word, random) : QString();
            ask(near.isEmpty() ? upperCased(word) : near);
            break;
        }
        }
    }
    return questions;
}

Question Quiz::question(const WordIndex &index, QuizKind kind, const QString &shown)
{
    Question question;
    question.kind = kind;
    question.shown = upperCased(shown);
    switch (kind) {
    case QuizKind::Anagrams:
        // A card read from a file may hold "?" or "[": as a rack those would
        // be blanks and tile classes, and the answers words of other letters.
        if (!onlyLetters(question.shown))
            break;
        for (const WordIndex::Line line : index.anagrams(question.shown, false, WordIndex::Order::Alphabetical))
            question.words << index.upperLine(line);
        question.words.removeDuplicates();
        question.words.sort();
        break;
    case QuizKind::Hooks: {
        const WordIndex::Hooks hooks = index.hooks(question.shown);
        question.frontHooks = sortedUnits(hooks.front);
        question.backHooks = sortedUnits(hooks.back);
        if (index.contains(question.shown))
            question.words << question.shown;
        break;
    }
    case QuizKind::ValidOrNot:
        question.valid = index.contains(question.shown);
        if (question.valid)
            question.words << question.shown;
        break;
    }
    return question;
}

QString Quiz::nearMiss(const WordIndex &index, QStringView word, quint32 seed)
{
    QRandomGenerator random(seed);
    return nearMissDrawn(index, word, random);
}

Marking Quiz::markAnagrams(const Question &question, QStringView typed)
{
    // An alphagram whose words have all left the list (a card kept from an
    // older list) is answered right by typing nothing: that is what the list
    // now says, and a card that could never be right would never leave the
    // first box.
    return compared(typedWords(typed), question.words);
}

Marking Quiz::markHooks(const Question &question, QStringView front, QStringView back)
{
    // Front hooks' words first, then the back hooks', each by letter: read as
    // the letters typed on each side.
    const QString word = upperCased(question.shown);
    const auto side = [&](QStringView typed, QStringView hooks, bool inFront) {
        QStringList given;
        QStringList expected;
        const auto hooked = [&](QChar letter) {
            const QString capital(QChar(upperCasedUnit(letter.unicode())));
            return inFront ? capital + word : word + capital;
        };
        for (const QChar letter : typedLetters(typed))
            given << hooked(letter);
        for (const QChar letter : hooks)
            expected << hooked(letter);
        return compared(given, expected);
    };
    Marking marking = side(front, question.frontHooks, true);
    const Marking behind = side(back, question.backHooks, false);
    marking.found << behind.found;
    marking.missed << behind.missed;
    marking.wrong << behind.wrong;
    marking.right = marking.right && behind.right;
    return marking;
}

Marking Quiz::markValidOrNot(const Question &question, bool saidValid)
{
    // Saying valid gives the word; the list's answer is question.words, the
    // word when it is listed. So a listed word called invalid is missed and
    // a near miss called valid is wrong.
    return compared(saidValid ? QStringList{ question.shown } : QStringList(), question.words);
}

} // namespace Raveridizi
