#include "resultmodel.h"

#include <QFont>
#include <QFontDatabase>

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

} // namespace

QString spokenRow(const QString &word, const WordIndex::Hooks &hooks)
{
    return word + u", "_s + spokenHooks(u"front"_s, hooks.front) + u", "_s + spokenHooks(u"back"_s, hooks.back);
}

ResultModel::ResultModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_wordFont(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    m_wordFont.setBold(true);
}

void ResultModel::setResult(std::shared_ptr<const WordIndex> index, const QueryResult &result)
{
    beginResetModel();
    m_index = std::move(index);
    m_lines = result.lines;
    m_hookedWord = result.hookedWord;
    m_hooks.clear();
    for (size_t row = 0; row < result.hooks.size() && int(row) < rowCount(); ++row)
        m_hooks.emplace(int(row), result.hooks[row]);
    endResetModel();
}

void ResultModel::clear()
{
    beginResetModel();
    m_lines.clear();
    m_hookedWord.clear();
    m_hooks.clear();
    endResetModel();
}

QString ResultModel::word(int row) const
{
    if (!m_hookedWord.isEmpty())
        return m_hookedWord;
    return m_index->upperLine(m_lines[size_t(row)]);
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
        case FrontHooks:
            return hooks(index.row()).front;
        case Word:
            return word(index.row());
        case BackHooks:
            return hooks(index.row()).back;
        }
        break;
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case FrontHooks:
            return spokenHooks(u"front"_s, hooks(index.row()).front);
        case Word:
            return spokenRow(word(index.row()), hooks(index.row()));
        case BackHooks:
            return spokenHooks(u"back"_s, hooks(index.row()).back);
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == FrontHooks)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == Word)
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (index.column() == Word)
            return m_wordFont;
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
