#pragma once

// The search a study quiz is made from: the last one the window listed in
// Anagram, Subanagram, Pattern or Hooks mode, kept as the lines of the index
// it ran on, so that a search of a whole list costs four bytes a word until
// a quiz is started from it.

#include "wordquery.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Raveridizi {

class StudySearch final
{
public:
    StudySearch() = default;
    // The result of a listing search, on the index it ran on.
    explicit StudySearch(const QueryResult &result);

    bool isEmpty() const { return !m_index; }
    qsizetype size() const;
    // "Anagram ?AEINST: 41 words"
    QString description() const;
    // The words in capitals, in the order the list showed them.
    QStringList words() const;

private:
    std::shared_ptr<const WordIndex> m_index;
    QueryMode m_mode = QueryMode::Anagram;
    QString m_text;
    std::vector<WordIndex::Line> m_lines;
    QString m_hookedWord; // Hooks mode: the word, when the list holds it
};

} // namespace Raveridizi
