#pragma once

// The rows of the word-tools window's result list, as players read them:
// front hooks, the WORD in capitals, back hooks ("BAT ehst": BAT takes no
// front hook). Rows are lines of the word index; the hooks of a row are
// computed when it is first shown (the query computes the first screen
// ahead) and kept for the rows shown only, so that a result of millions of
// rows costs four bytes a row.

#include "wordquery.h"

#include <QAbstractTableModel>
#include <QFont>

#include <memory>
#include <unordered_map>
#include <vector>

namespace Raveridizi {

// Beside the hooks, a row shows the word's probability rank within its
// length, and a dot on the side of each of the word's inner hooks (·BAT·:
// AT and BA are words); in an anagram of a rack with blanks, the WORD shows
// the letters the blanks stand for in lower case (cERTAIN for ?ERTAIN).
class ResultModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultModel)

public:
    enum Column { Rank, FrontHooks, Word, BackHooks, ColumnCount };

    explicit ResultModel(QObject *parent = nullptr);

    // Shows `result`'s rows, read in the index it holds.
    void setResult(const QueryResult &result);
    void clear();
    // Whether the WORD shows its inner hooks as dots (on by default).
    void setInnerHooksShown(bool shown);
    bool innerHooksShown() const { return m_innerHooks; }
    // Rows of a query since made unreadable: greyed until a readable one
    // replaces them.
    void setStale(bool stale);
    bool isStale() const { return m_stale; }
    bool hasRanks() const { return !m_ranks.empty(); }
    const QFont &wordFont() const { return m_wordFont; }
    // Hooks mode of a word the list does not hold.
    bool isNotInList() const { return !m_hookedWord.isEmpty() && !m_inList; }

    // The row's word in capitals, as copied and saved.
    QString word(int row) const;
    // The row's word as the list shows it: blanks in lower case, inner hooks.
    QString shownWord(int row) const;
    // The hooks of `row`, computed on first use.
    const WordIndex::Hooks &hooks(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString spokenWord(int row) const;

    std::shared_ptr<const WordIndex> m_index;
    std::vector<WordIndex::Line> m_lines;
    std::vector<quint32> m_ranks;
    QString m_hookedWord;
    bool m_inList = false;
    // The rack whose blanks are shown; empty when no row has blanks.
    QString m_rack;
    bool m_innerHooks = true;
    bool m_stale = false;
    QFont m_wordFont;
    QFont m_absentFont;
    mutable std::unordered_map<int, WordIndex::Hooks> m_hooks; // by row
};

// "BAT, no front hooks, back hooks e h s t", as a screen reader reads a row.
QString spokenRow(const QString &word, const WordIndex::Hooks &hooks);
// ", front and back inner hooks" and the like, said after the row; empty
// for a word without inner hooks.
QString spokenInnerHooks(const WordIndex::Hooks &hooks);
// "ZA is not in the list", for Hooks mode.
QString notInListMessage(const QString &word);

} // namespace Raveridizi
