#include "resultmodel.h"

#include "rack.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

QString spelled(const QString &units)
{
    QString text;
    for (const QChar unit : units) {
        if (!text.isEmpty())
            text += u' ';
        text += unit;
    }
    return text;
}

QString spokenHooks(const QString &side, const QString &units)
{
    return units.isEmpty() ? u"no "_s + side + u" hooks"_s : side + u" hooks "_s + spelled(units);
}

// The units of a rack that stand for more than one letter.
bool hasBlankTiles(const QString &rack)
{
    return rack.contains(u'?') || rack.contains(u'[') || rack.contains(u'*');
}

const QChar innerHookDot(u'\u00b7');

} // namespace

QString spokenRow(const QString &word, const WordIndex::Hooks &hooks)
{
    return word + u", "_s + spokenHooks(u"front"_s, hooks.front) + u", "_s + spokenHooks(u"back"_s, hooks.back);
}

QString spokenInnerHooks(const WordIndex::Hooks &hooks)
{
    if (hooks.frontInner && hooks.backInner)
        return u", front and back inner hooks"_s;
    if (hooks.frontInner)
        return u", front inner hook"_s;
    if (hooks.backInner)
        return u", back inner hook"_s;
    return {};
}

QString notInListMessage(const QString &word)
{
    return word + u" is not in the list"_s;
}

ResultModel::ResultModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_wordFont(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    m_wordFont.setBold(true);
    m_absentFont = m_wordFont;
    m_absentFont.setBold(false);
    m_absentFont.setItalic(true);
}

void ResultModel::setResult(const QueryResult &result)
{
    beginResetModel();
    m_index = result.index;
    m_lines = result.lines;
    m_ranks = result.ranks;
    m_hookedWord = result.hookedWord;
    m_inList = result.inList;
    const QueryRequest &request = result.request;
    const bool anagrams = request.mode == QueryMode::Anagram || request.mode == QueryMode::Subanagram;
    m_rack = anagrams && hasBlankTiles(request.text) ? request.text.trimmed() : QString();
    m_stale = false;
    m_hooks.clear();
    for (size_t row = 0; row < result.hooks.size() && int(row) < rowCount(); ++row)
        m_hooks.emplace(int(row), result.hooks[row]);
    endResetModel();
}

void ResultModel::clear()
{
    beginResetModel();
    m_lines.clear();
    m_ranks.clear();
    m_hookedWord.clear();
    m_rack.clear();
    m_stale = false;
    m_hooks.clear();
    endResetModel();
}

void ResultModel::setInnerHooksShown(bool shown)
{
    if (std::exchange(m_innerHooks, shown) != shown && rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ResultModel::setStale(bool stale)
{
    if (std::exchange(m_stale, stale) != stale && rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), { Qt::ForegroundRole });
}

QString ResultModel::word(int row) const
{
    if (!m_hookedWord.isEmpty())
        return m_hookedWord;
    return m_index->upperLine(m_lines[size_t(row)]);
}

QString ResultModel::shownWord(int row) const
{
    QString shown = m_rack.isEmpty() ? word(row) : markedBlanks(word(row), m_rack);
    if (m_innerHooks) {
        const WordIndex::Hooks &hooked = hooks(row);
        if (hooked.frontInner)
            shown.prepend(innerHookDot);
        if (hooked.backInner)
            shown.append(innerHookDot);
    }
    return shown;
}

// The word as shown, letter by letter as it reads: a blank's letter is said
// after it, a word the list does not hold says so.
QString ResultModel::spokenWord(int row) const
{
    const QString plain = word(row);
    if (isNotInList())
        return notInListMessage(plain);
    if (m_rack.isEmpty())
        return plain;
    QStringList blanks;
    for (const QChar unit : markedBlanks(plain, m_rack)) {
        if (unit.isLower())
            blanks << QString(unit);
    }
    if (blanks.isEmpty())
        return plain;
    return plain + (blanks.size() == 1 ? u", blank "_s : u", blanks "_s) + blanks.join(u' ');
}

const WordIndex::Hooks &ResultModel::hooks(int row) const
{
    auto it = m_hooks.find(row);
    if (it == m_hooks.end())
        it = m_hooks.emplace(row, m_index->hooks(m_index->upperLine(m_lines[size_t(row)]))).first;
    return it->second;
}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_hookedWord.isEmpty() ? int(m_lines.size()) : 1;
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Rank:
            return size_t(index.row()) < m_ranks.size() ? QVariant(m_ranks[size_t(index.row())]) : QVariant();
        case FrontHooks:
            return hooks(index.row()).front;
        case Word:
            return shownWord(index.row());
        case BackHooks:
            return hooks(index.row()).back;
        }
        break;
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case Rank:
            return size_t(index.row()) < m_ranks.size() ? u"rank %1"_s.arg(m_ranks[size_t(index.row())]) : QString();
        case FrontHooks:
            return spokenHooks(u"front"_s, hooks(index.row()).front);
        case Word:
            return spokenRow(spokenWord(index.row()), hooks(index.row()))
                + (m_innerHooks ? spokenInnerHooks(hooks(index.row())) : QString());
        case BackHooks:
            return spokenHooks(u"back"_s, hooks(index.row()).back);
        }
        break;
    case Qt::ToolTipRole:
        if (index.column() == Word && isNotInList())
            return notInListMessage(m_hookedWord);
        break;
    case Qt::ForegroundRole:
        if (m_stale)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == FrontHooks || index.column() == Rank)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == Word)
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (index.column() == Word)
            return isNotInList() ? m_absentFont : m_wordFont;
        break;
    default:
        break;
    }
    return {};
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Rank:
        return u"Rank"_s;
    case FrontHooks:
        return u"Front hooks"_s;
    case Word:
        return u"Word"_s;
    case BackHooks:
        return u"Back hooks"_s;
    }
    return {};
}

} // namespace Raveridizi
