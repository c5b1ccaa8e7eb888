#pragma once

// The result list: a plain list of text lines, single selection that the user
// can move but not clear, not even by a click below the last line (only the
// program clears it), unsorted,
// duplicates allowed, with a Windows-style type-ahead. Lines are held in a
// QStringListModel and added in bulk, so a search that finds 100,000 lines
// fills it in a few milliseconds.
//
// Signals follow the order the main window relies on: keyPressed() runs
// before the list acts on the key (type-ahead, arrows); selectionClicked()
// only when the user changes the selection (mouse, keys, type-ahead), never
// when the list is filled or cleared from code; doubleClickedAnywhere() for
// every left double-click, also on an empty list. The arrow keys, Home, End,
// Page Up and Page Down select as they move, also from no selection at all.

#include <QElapsedTimer>
#include <QListView>
#include <QStringList>

class QStringListModel;

namespace Raveridizi {

class ListBox final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)

public:
    explicit ListBox(QWidget *parent = nullptr);

    int count() const;
    // The item at `index`; throws "List index out of bounds (index)".
    QString item(int index) const;
    QStringList items() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);

    void clear();
    // Both throw "Unable to insert a line" when the list is full; append
    // takes as many lines as fit before it throws.
    void appendItems(QStringList lines);
    void insertItem(int index, const QString &line);

    // How many lines the list takes (the platform's limit unless lowered).
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity) { m_capacity = capacity; }

    void setItemHeight(int height);

    static constexpr int typeAheadPauseMs = 500;

Q_SIGNALS:
    void keyPressed(QChar &key);
    void selectionClicked();
    void doubleClickedAnywhere();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyboardSearch(const QString &) override {}
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    // With nothing selected, a key that moves the selection selects the
    // first row (End the last).
    static bool movesSelection(const QKeyEvent *event);
    void restartPrefixAfterPause();
    void selectFirstWithPrefix();
    void replaceAll(QStringList lines);

    QStringListModel *m_model;
    int m_capacity;
    bool m_filling = false;
    QString m_prefix;
    QElapsedTimer m_sinceLastKey;
};

} // namespace Raveridizi
