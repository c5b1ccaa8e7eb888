#include "listbox.h"

#include "casemapping.h"
#include "error.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <limits>

namespace Raveridizi {

namespace {

// Every row has the same height, which also lets the view skip measuring rows.
class FixedHeightDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int height = 13;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), height };
    }
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QListView(parent)
    , m_model(new QStringListModel(this))
    , m_capacity(std::numeric_limits<int>::max() - 1)
{
    setModel(m_model);
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling && current.isValid())
                    Q_EMIT selectionClicked();
            });
}

void ListBox::setItemHeight(int height)
{
    static_cast<FixedHeightDelegate *>(itemDelegate())->height = height;
    doItemsLayout();
}

int ListBox::count() const
{
    return m_model->rowCount();
}

QString ListBox::item(int index) const
{
    if (index < 0 || index >= count())
        throw Raveridizi::Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_model->index(index).data().toString();
}

QStringList ListBox::items() const
{
    return m_model->stringList();
}

int ListBox::selectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListBox::setSelectedIndex(int index)
{
    const QScopedValueRollback filling(m_filling, true);
    if (index < 0 || index >= count()) {
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(m_model->index(index));
}

void ListBox::replaceAll(QStringList lines)
{
    const QScopedValueRollback filling(m_filling, true);
    m_model->setStringList(std::move(lines));
}

void ListBox::clear()
{
    replaceAll({});
}

void ListBox::appendItems(QStringList lines)
{
    const qsizetype room = capacity() - count();
    const bool fits = lines.size() <= room;
    if (!fits)
        lines.resize(room);
    if (!lines.isEmpty()) {
        if (count() == 0) {
            replaceAll(std::move(lines));
        } else {
            QStringList all = m_model->stringList();
            all.append(std::move(lines));
            replaceAll(std::move(all));
        }
    }
    if (!fits)
        throw Raveridizi::Error(QStringLiteral("Unable to insert a line"));
}

void ListBox::insertItem(int index, const QString &line)
{
    if (count() >= capacity())
        throw Raveridizi::Error(QStringLiteral("Unable to insert a line"));
    const QScopedValueRollback filling(m_filling, true);
    m_model->insertRows(index, 1);
    m_model->setData(m_model->index(index), line);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    QChar key = event->text().isEmpty() ? QChar() : event->text().front();
    Q_EMIT keyPressed(key);

    if (event->key() == Qt::Key_Backspace) {
        restartPrefixAfterPause();
        m_prefix.chop(1);
        selectFirstWithPrefix();
        return;
    }
    if (!key.isNull() && key.isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        restartPrefixAfterPause();
        m_prefix += event->text();
        selectFirstWithPrefix();
        return;
    }
    QListView::keyPressEvent(event);
}

void ListBox::restartPrefixAfterPause()
{
    if (!m_sinceLastKey.isValid() || m_sinceLastKey.elapsed() >= typeAheadPauseMs)
        m_prefix.clear();
    m_sinceLastKey.start();
}

// An empty prefix (Backspace took its last character) selects the first line.
void ListBox::selectFirstWithPrefix()
{
    const QString wanted = Raveridizi::upperCased(m_prefix);
    const QStringList &lines = m_model->stringList();
    for (qsizetype row = 0; row < lines.size(); ++row) {
        if (Raveridizi::upperCased(lines.at(row).left(wanted.size())) == wanted) {
            setCurrentIndex(m_model->index(int(row)));
            return;
        }
    }
}

// Ctrl+click and Ctrl+Space on the selected line would deselect it.
QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClickedAnywhere();
}

} // namespace Raveridizi
