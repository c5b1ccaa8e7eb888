#pragma once

// The first page of Study mode: which kind of quiz, on what. A quiz is made
// from the window's last listing search, or from the cardbox's cards of the
// word list and kind that are due now; the page says what each would hold
// and offers only what holds something.

#include "quizkind.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace Raveridizi {

class StudySetup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudySetup)

public:
    explicit StudySetup(QWidget *parent = nullptr);

    QuizKind kind() const;
    void setWordList(const QString &name);
    // The last search's description and how many words it holds; empty: none yet.
    void setLastSearch(const QString &description, qsizetype words);
    // The cards due by the end of today and during tomorrow, and whether any
    // is due now; no counts: no cardbox.
    void setDueCounts(std::optional<std::pair<qsizetype, qsizetype>> counts, bool dueNow = false);
    // How the last quiz went; empty before the first.
    void setOutcome(const QString &outcome);
    // The control a user starts from.
    void focusFirst();

Q_SIGNALS:
    void kindChanged(Raveridizi::QuizKind kind);
    void searchQuizAsked();
    void dueQuizAsked();

private:
    QComboBox *m_kind;
    QLabel *m_wordList;
    QLabel *m_lastSearch;
    QPushButton *m_start;
    QLabel *m_due;
    QPushButton *m_startDue;
    QLabel *m_outcome;
};

} // namespace Raveridizi
