#pragma once

// Study questions made from the word index: from the words of a search, in
// its order, or from a cardbox card's question; and the marking of answers.

#include "quizkind.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace Raveridizi {

class WordIndex;

struct Question
{
    QuizKind kind = QuizKind::Anagrams;
    // What is shown, in capitals: the alphagram (its letters in alphabetical
    // order) or the word. Also the card's question in the cardbox.
    QString shown;
    // Anagrams: every word of the list the alphagram makes, in capitals,
    // alphabetical. Hooks and valid or not: the word when the list holds it.
    QStringList words;
    // Hooks: the letters that hook on in front and behind, lower-case, in
    // alphabetical order, as the word index gives them.
    QString frontHooks;
    QString backHooks;
    // Valid or not: whether the list holds `shown`.
    bool valid = false;
};

struct Marking
{
    bool right = false;
    QStringList found;  // given and right
    QStringList missed; // right but not given
    QStringList wrong;  // given but not right
};

namespace Quiz {

// The alphagram of `word`: its letters upper-cased and in order.
QString alphagram(QStringView word);

// The questions for `words` (a search's words, in its order), each once, as
// what they show: anagrams, one alphagram per set of anagrams, in the order
// of its first word; hooks, each word; valid or not, for each word either the
// word or, about half the time, a near miss of it (drawn from `seed`: the
// same seed gives the same quiz). Cheap enough for a whole list: a
// question's answers are found when it is asked, by question().
QStringList questionsFromWords(const WordIndex &index, QuizKind kind, const QStringList &words, quint32 seed);

// The question that shows `shown` (from questionsFromWords() or a card of
// the cardbox), with its answers as the list now gives them.
Question question(const WordIndex &index, QuizKind kind, const QString &shown);

// A word made from `word` by changing one letter that the list does not
// hold; empty when there is none. Drawn from `seed`.
QString nearMiss(const WordIndex &index, QStringView word, quint32 seed);

// Anagrams: `typed` holds words separated by anything not a letter; right
// when every word is found and none is wrong. Letter case does not matter;
// a word typed twice counts once.
Marking markAnagrams(const Question &question, QStringView typed);
// Hooks: the letters typed for each side, in any order and case; anything
// not a letter is ignored. Right when both sides are exact. Found, missed and
// wrong hold hooked words ("SBAT", "BATS").
Marking markHooks(const Question &question, QStringView front, QStringView back);
// Valid or not: right when `saidValid` is whether the list holds the word.
Marking markValidOrNot(const Question &question, bool saidValid);

} // namespace Quiz

} // namespace Raveridizi
