#include "studymode.h"

#include "cardbox.h"
#include "errors.h"
#include "queryrunner.h"
#include "settings.h"
#include "studyquestion.h"
#include "studysetup.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// An answer is recorded on the window's thread: a program holding the file
// (the cardbox tries three times) freezes the window three times this long.
constexpr std::chrono::milliseconds busyTimeout{ 1000 };

} // namespace

StudyMode::StudyMode(QueryRunner *runner, QWidget *parent)
    : QWidget(parent)
    , m_runner(runner)
    , m_setup(new StudySetup(this))
    , m_question(new StudyQuestion(this))
    , m_pages(new QStackedWidget(this))
    , m_saveStatus(new QLabel(this))
{
    m_setup->setObjectName(u"studySetup"_s);
    m_question->setObjectName(u"studyQuestion"_s);
    m_pages->addWidget(m_setup);
    m_pages->addWidget(m_question);
    m_saveStatus->setObjectName(u"saveStatus"_s);
    m_saveStatus->setTextFormat(Qt::PlainText);
    m_saveStatus->setWordWrap(true);
    QPalette errorPalette = m_saveStatus->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xb0, 0x1c, 0x1c));
    m_saveStatus->setPalette(errorPalette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_saveStatus);

    connect(m_setup, &StudySetup::kindChanged, this, &StudyMode::refreshDue);
    connect(m_setup, &StudySetup::searchQuizAsked, this, &StudyMode::startSearchQuiz);
    connect(m_setup, &StudySetup::dueQuizAsked, this, &StudyMode::startDueQuiz);
    connect(m_question, &StudyQuestion::submitted, this, &StudyMode::answer);
    connect(m_question, &StudyQuestion::nextAsked, this, &StudyMode::next);
    connect(m_question, &StudyQuestion::endAsked, this, [this] { finish(true); });
    connect(m_question, &StudyQuestion::definitionAsked, this, &StudyMode::definitionAsked);
    showSaveStatus();
}

StudyMode::~StudyMode() = default;

QString StudyMode::useSettings(const Settings &settings)
{
    try {
        m_timerSeconds = studyTimerSeconds(settings);
        return {};
    } catch (const Error &error) {
        m_timerSeconds = 0;
        return error.message();
    }
}

void StudyMode::openCardbox(const QString &fileName)
{
    if (m_cardbox)
        return;
    try {
        m_cardbox = std::make_unique<Cardbox>(fileName, busyTimeout);
        m_openError.clear();
    } catch (const std::exception &error) {
        m_openError = innermostMessage(error);
        showSaveStatus();
        throw;
    }
    showSaveStatus();
    refreshDue();
    if (!m_cardbox->notice().isEmpty())
        Q_EMIT notice(m_cardbox->notice());
}

void StudyMode::ensureCardbox()
{
    openCardbox(Cardbox::defaultFileName());
}

void StudyMode::setActive(bool active)
{
    if (std::exchange(m_active, active) == active)
        return;
    if (!active && inQuiz())
        finish(true);
    if (active)
        refreshDue();
}

void StudyMode::focusFirst()
{
    if (inQuiz())
        m_question->setFocus(Qt::OtherFocusReason);
    else
        m_setup->focusFirst();
}

bool StudyMode::inQuiz() const
{
    return m_pages->currentWidget() == m_question;
}

void StudyMode::setLastSearch(StudySearch search)
{
    m_search = std::move(search);
    m_setup->setLastSearch(m_search.isEmpty() ? QString() : m_search.description(), m_search.size());
}

void StudyMode::setWordList(const QString &fileName)
{
    m_list = QFileInfo(fileName).fileName();
    m_setup->setWordList(m_list);
    // The search ran on the list before.
    setLastSearch({});
    refreshDue();
}

void StudyMode::startSearchQuiz()
{
    const std::shared_ptr<const WordIndex> index = m_runner->index();
    if (m_search.isEmpty() || !index)
        return;
    const QuizKind kind = m_setup->kind();
    startQuiz(Quiz::questionsFromWords(*index, kind, m_search.words(), QRandomGenerator::global()->generate()));
}

void StudyMode::startDueQuiz()
{
    if (!m_cardbox || !m_runner->index())
        return;
    QStringList questions;
    for (const Card &card : m_cardbox->due(m_list, m_setup->kind(), QDateTime::currentDateTimeUtc()))
        questions << card.question;
    // Those due a moment ago may have been answered by another program.
    if (questions.isEmpty()) {
        refreshDue();
        return;
    }
    startQuiz(std::move(questions));
}

void StudyMode::startQuiz(QStringList questions)
{
    if (questions.isEmpty())
        return;
    m_index = m_runner->index();
    m_quizList = m_list;
    m_kind = m_setup->kind();
    m_questions = std::move(questions);
    m_position = 0;
    m_answered = 0;
    m_right = 0;
    m_setup->setOutcome({});
    m_pages->setCurrentWidget(m_question);
    showQuestion();
}

void StudyMode::showQuestion()
{
    const Question question = Quiz::question(*m_index, m_kind, m_questions[m_position]);
    m_question->ask(question, m_index, m_position + 1, m_questions.size(), m_timerSeconds);
    Q_EMIT questionShown();
}

// Recorded first: the verdict shows an answer already kept.
void StudyMode::answer(const Marking &marking)
{
    ++m_answered;
    if (marking.right)
        ++m_right;
    record(marking.right);
    m_question->showVerdict(marking);
    Q_EMIT verdictShown();
}

void StudyMode::record(bool right)
{
    if (!m_cardbox)
        return;
    try {
        m_cardbox->record(m_quizList, m_kind, m_question->question().shown, right, QDateTime::currentDateTimeUtc());
        showSaveStatus();
    } catch (const std::exception &error) {
        // The quiz goes on; the line under it says why nothing is kept.
        m_saveStatus->setText(u"Answers are not being saved: "_s + innermostMessage(error));
        m_saveStatus->setAccessibleName(u"Save status: "_s + m_saveStatus->text());
        m_saveStatus->show();
    }
}

void StudyMode::next()
{
    if (!inQuiz() || !m_question->isAnswered())
        return;
    if (++m_position >= m_questions.size()) {
        finish(false);
        return;
    }
    showQuestion();
}

void StudyMode::finish(bool early)
{
    m_question->stop();
    if (early)
        m_setup->setOutcome(u"Quiz ended: %L1 of %L2 answered right."_s.arg(m_right).arg(m_answered));
    else
        m_setup->setOutcome(u"Quiz done: %L1 of %L2 right."_s.arg(m_right).arg(m_questions.size()));
    m_questions.clear();
    m_index.reset();
    m_pages->setCurrentWidget(m_setup);
    refreshDue();
    m_setup->focusFirst();
}

void StudyMode::refreshDue()
{
    if (!m_cardbox) {
        m_setup->setDueCounts(std::nullopt);
        return;
    }
    // Counting takes a scan of the cards: it waits for the mode.
    if (!m_active)
        return;
    std::pair<qsizetype, qsizetype> counts{ 0, 0 };
    const QuizKind kind = m_setup->kind();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Cardbox::DueCount &count : m_cardbox->dueCounts(now)) {
        if (count.list == m_list && count.kind == kind)
            counts = { count.today, count.tomorrow };
    }
    // Today's count holds cards due later today too.
    m_setup->setDueCounts(counts, counts.first > 0 && !m_cardbox->due(m_list, kind, now, 1).empty());
}

void StudyMode::showSaveStatus()
{
    QString status;
    if (!m_cardbox && !m_openError.isEmpty())
        status = u"Answers are not being saved: "_s + m_openError;
    else if (m_cardbox)
        status = m_cardbox->problem(); // what went wrong, and that answers wait to be saved
    m_saveStatus->setText(status);
    m_saveStatus->setAccessibleName(u"Save status: "_s + (status.isEmpty() ? u"saved"_s : status));
    m_saveStatus->setVisible(!status.isEmpty());
}

void StudyMode::chooseExportFile()
{
    const QString fileName = QFileDialog::getSaveFileName(this, u"Export Cardbox"_s, u"cardbox.txt"_s,
                                                          u"Text files (*.txt);;All files (*)"_s);
    if (!fileName.isEmpty())
        exportCardbox(fileName);
}

void StudyMode::exportCardbox(const QString &fileName)
{
    ensureCardbox();
    m_cardbox->exportTo(fileName);
}

void StudyMode::chooseImportFile()
{
    const QString fileName = QFileDialog::getOpenFileName(this, u"Import Cardbox"_s, QString(),
                                                          u"Text files (*.txt);;All files (*)"_s);
    if (!fileName.isEmpty())
        importCardbox(fileName);
}

void StudyMode::importCardbox(const QString &fileName)
{
    ensureCardbox();
    const qsizetype added = m_cardbox->importFrom(fileName);
    refreshDue();
    Q_EMIT notice((added == 1 ? u"1 card"_s : u"%L1 cards"_s.arg(added)) + u" added or updated from "_s + fileName
                  + u'.');
}

} // namespace Raveridizi
