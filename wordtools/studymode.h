#pragma once

// The Study mode of the word-tools window: quizzes on the words of the last
// listing search, or on the cardbox's cards that are due, one question at a
// time.
//
// The setup page (StudySetup) picks the kind and the quiz; the question page
// (StudyQuestion) asks each question, built from the window's word index
// only when it is shown. Each answer is recorded in the cardbox before its
// verdict shows, so what the player sees is already kept. The cardbox is
// opened the first time the mode is entered; when it cannot be, or stops
// saving, the quizzes go on and a line under them says the answers are not
// being saved.

#include "quiz.h"
#include "quizkind.h"
#include "studysearch.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;

namespace Raveridizi {

class Cardbox;
class QueryRunner;
class StudyQuestion;
class StudySetup;
struct Settings;

class StudyMode final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudyMode)

public:
    explicit StudyMode(QueryRunner *runner, QWidget *parent = nullptr);
    ~StudyMode() override;

    // Takes the question timer from `settings`; a value that cannot be used
    // leaves no timer, and the message says why.
    QString useSettings(const Settings &settings);
    // Opens `fileName` unless a cardbox is open. Throws Error when it cannot
    // be opened; the quizzes then go on without saving.
    void openCardbox(const QString &fileName);
    Cardbox *cardbox() const { return m_cardbox.get(); }
    // Entering refreshes what is due; leaving ends the quiz under way.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The control a user goes on from: the quiz's answer, or the quiz kind.
    void focusFirst();
    // The last listing search; a new word list forgets it.
    void setLastSearch(StudySearch search);
    void setWordList(const QString &fileName);

    // File menu: the cardbox to and from a text file, chosen in a dialog.
    // Throw Error when the file cannot be written or read.
    void chooseExportFile();
    void chooseImportFile();
    // The cardbox to `fileName` as text, or the cards of such a file added;
    // a file that cannot be written or read throws Error.
    void exportCardbox(const QString &fileName);
    void importCardbox(const QString &fileName);

    bool inQuiz() const;

Q_SIGNALS:
    void definitionAsked(const QString &word);
    // What the window should say in its message line.
    void notice(const QString &message);
    void questionShown();
    void verdictShown();

private:
    void startSearchQuiz();
    void startDueQuiz();
    void startQuiz(QStringList questions);
    void showQuestion();
    void answer(const Marking &marking);
    void record(bool right);
    void next();
    void finish(bool early);
    void refreshDue();
    void showSaveStatus();
    void ensureCardbox();

    QueryRunner *m_runner;
    StudySetup *m_setup;
    StudyQuestion *m_question;
    QStackedWidget *m_pages;
    QLabel *m_saveStatus;
    std::unique_ptr<Cardbox> m_cardbox;
    QString m_openError;
    QString m_list; // the word list's file name, without its folder
    StudySearch m_search;
    int m_timerSeconds = 0;
    bool m_active = false;

    // The quiz under way.
    std::shared_ptr<const WordIndex> m_index;
    QString m_quizList;
    QuizKind m_kind = QuizKind::Anagrams;
    QStringList m_questions;
    qsizetype m_position = 0;
    qsizetype m_answered = 0;
    qsizetype m_right = 0;
};

} // namespace Raveridizi
