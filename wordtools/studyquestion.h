#pragma once

// The question page of Study mode: where the quiz stands, the time left when
// a timer runs, what is shown (the alphagram or the word) in large type, and
// the answer: words typed, hooks typed for each side, or Valid / Invalid.
// Enter, a button or the timer's end submits the answer as it stands; the
// page marks it and says so (submitted()), and shows the verdict only when
// asked (showVerdict()), so that whoever records the answer does it first.
// Enter or Next then goes on.

#include "quiz.h"

#include <QDeadlineTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShortcut;
class QTimer;

namespace Raveridizi {

class WordIndex;

class StudyQuestion final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudyQuestion)

public:
    explicit StudyQuestion(QWidget *parent = nullptr);

    // Asks `question`, found in `index`, the `number`th (from 1) of `total`;
    // `seconds` to answer it, 0 for as long as it takes.
    void ask(const Question &question, std::shared_ptr<const WordIndex> index, qsizetype number, qsizetype total,
             int seconds);
    // Marks the answer as it stands; nothing once it is marked.
    void submit(std::optional<bool> saidValid = std::nullopt);
    void showVerdict(const Marking &marking);
    bool isAnswered() const { return m_answered; }
    const Question &question() const { return m_question; }
    // The answer chosen in the list of answers, else the first; empty when none.
    QString chosenWord() const;
    // Stops the timer (the quiz is left).
    void stop();

Q_SIGNALS:
    void submitted(const Raveridizi::Marking &marking);
    void nextAsked();
    void endAsked();
    void definitionAsked(const QString &word);

private:
    void buildAnswerRows();
    void buildVerdictRows();
    void showProgress(qsizetype number, qsizetype total);
    void showAnswerRows();
    void showTimeLeft();
    void enterPressed();
    QString answerRow(const QString &word) const;

    Question m_question;
    std::shared_ptr<const WordIndex> m_index;
    bool m_answered = false;
    QDeadlineTimer m_deadline;
    QTimer *m_tick;
    QLabel *m_progress;
    QLabel *m_timeLeft;
    QLabel *m_shown;
    QWidget *m_anagramRow;
    QLineEdit *m_answer;
    QWidget *m_hooksRow;
    QLineEdit *m_frontHooks;
    QLineEdit *m_backHooks;
    QWidget *m_validRow;
    QPushButton *m_valid;
    QPushButton *m_invalid;
    QShortcut *m_validKey;
    QShortcut *m_invalidKey;
    QLabel *m_verdict;
    QLabel *m_details;
    QListWidget *m_answers;
    QPushButton *m_define;
    QPushButton *m_next;
    QPushButton *m_end;
};

} // namespace Raveridizi
