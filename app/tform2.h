#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>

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

    void setVisible(bool visible) override;

    // Puts a dictionary answer into Memo1, as much of it as can be laid out
    // at once (see shownPart).
    void setAnswer(const QString &markup);
    // The answer up to maxShownCharacters, and up to maxShownLineLength
    // characters into any one line, whichever comes first; when that is not
    // all of it, a last line says how many characters are left out.
    static QString shownPart(const QString &markup);
    // Qt lays out a whole line at once, however little of it shows, in time
    // that grows faster than its length where the line has no space to wrap
    // at (20,000 characters: about 0.1 s, 100,000: 2.5 s): these keep the
    // filling and the opening of the window well under a second. Real
    // answers are a few kilobytes.
    static constexpr qsizetype maxShownCharacters = 1'000'000;
    static constexpr qsizetype maxShownLineLength = 20'000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void activateWindowActiveBefore();

    // Where the client area was when the window was last hidden.
    QRect m_lastPlace;
    // The window that was active when it was shown.
    QPointer<QWidget> m_activeBefore;
};

// Set once at start-up, valid until the program ends.
extern TForm2 *Form2;
