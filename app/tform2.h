#pragma once

#include <QDialog>

class QPlainTextEdit;

// The markup window: the raw XML of the last dictionary answer, in one
// editable, word-wrapping text box that follows the window's size. It is
// created hidden at start-up, shown modally from the main window and only
// hidden when closed, so its size, place and text carry over between showings.
class TForm2 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

// Set once at start-up, valid until the program ends.
extern TForm2 *Form2;
