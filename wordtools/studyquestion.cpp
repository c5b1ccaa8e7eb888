#include "studyquestion.h"

#include "resultmodel.h"
#include "spokenlabel.h"
#include "wordindex.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// As the judge's verdict: dark enough to read on the usual light background.
const QColor rightColour(0x1b, 0x7a, 0x2e);
const QColor wrongColour(0xb0, 0x1c, 0x1c);

QLineEdit *newField(const QString &objectName, const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    return field;
}

QPushButton *newButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(text).remove(u'&'));
    return button;
}

QString minutesAndSeconds(int seconds)
{
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

} // namespace

StudyQuestion::StudyQuestion(QWidget *parent)
    : QWidget(parent)
    , m_tick(new QTimer(this))
    , m_progress(newSpokenLabel(u"progress"_s, this))
    , m_timeLeft(newSpokenLabel(u"timer"_s, this))
    , m_shown(newSpokenLabel(u"question"_s, this))
    , m_anagramRow(new QWidget(this))
    , m_answer(newField(u"answer"_s, u"Answer"_s, m_anagramRow))
    , m_hooksRow(new QWidget(this))
    , m_frontHooks(newField(u"frontHooks"_s, u"Front hooks"_s, m_hooksRow))
    , m_backHooks(newField(u"backHooks"_s, u"Back hooks"_s, m_hooksRow))
    , m_validRow(new QWidget(this))
    , m_valid(newButton(u"Valid (V)"_s, u"valid"_s, m_validRow))
    , m_invalid(newButton(u"Invalid (I)"_s, u"invalid"_s, m_validRow))
    , m_validKey(new QShortcut(QKeySequence(Qt::Key_V), this))
    , m_invalidKey(new QShortcut(QKeySequence(Qt::Key_I), this))
    , m_verdict(newSpokenLabel(u"studyVerdict"_s, this))
    , m_details(newSpokenLabel(u"verdictDetails"_s, this))
    , m_answers(new QListWidget(this))
    , m_define(newButton(u"Show &Definitions"_s, u"showDefinitions"_s, this))
    , m_next(newButton(u"&Next"_s, u"next"_s, this))
    , m_end(newButton(u"End &Quiz"_s, u"endQuiz"_s, this))
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_progress, 1);
    top->addWidget(m_timeLeft);
    QFont large = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    large.setBold(true);
    large.setPointSizeF(QFontInfo(font()).pointSizeF() * 3);
    m_shown->setFont(large);
    m_shown->setAlignment(Qt::AlignCenter);
    m_shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_timeLeft->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    buildAnswerRows();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_shown);
    layout->addWidget(m_anagramRow);
    layout->addWidget(m_hooksRow);
    layout->addWidget(m_validRow);
    buildVerdictRows();

    m_tick->setInterval(200);
    connect(m_tick, &QTimer::timeout, this, &StudyQuestion::showTimeLeft);
    connect(m_answer, &QLineEdit::returnPressed, this, &StudyQuestion::enterPressed);
    connect(m_frontHooks, &QLineEdit::returnPressed, this, &StudyQuestion::enterPressed);
    connect(m_backHooks, &QLineEdit::returnPressed, this, &StudyQuestion::enterPressed);
    connect(m_valid, &QPushButton::clicked, this, [this] { submit(true); });
    connect(m_invalid, &QPushButton::clicked, this, [this] { submit(false); });
    connect(m_validKey, &QShortcut::activated, this, [this] { submit(true); });
    connect(m_invalidKey, &QShortcut::activated, this, [this] { submit(false); });
    connect(m_next, &QPushButton::clicked, this, &StudyQuestion::nextAsked);
    connect(m_end, &QPushButton::clicked, this, &StudyQuestion::endAsked);
    connect(m_define, &QPushButton::clicked, this, [this] { Q_EMIT definitionAsked(chosenWord()); });
    connect(m_answers, &QListWidget::itemActivated, this, [this] { Q_EMIT definitionAsked(chosenWord()); });
}

void StudyQuestion::buildAnswerRows()
{
    auto *anagrams = new QFormLayout(m_anagramRow);
    anagrams->setContentsMargins(0, 0, 0, 0);
    anagrams->addRow(u"&Answer:"_s, m_answer);
    m_answer->setPlaceholderText(u"Every word these letters make, separated by spaces"_s);
    auto *hooks = new QFormLayout(m_hooksRow);
    hooks->setContentsMargins(0, 0, 0, 0);
    hooks->addRow(u"&Front hooks:"_s, m_frontHooks);
    hooks->addRow(u"&Back hooks:"_s, m_backHooks);
    m_frontHooks->setPlaceholderText(u"The letters that go before the word"_s);
    m_backHooks->setPlaceholderText(u"The letters that go after it"_s);
    auto *valid = new QHBoxLayout(m_validRow);
    valid->setContentsMargins(0, 0, 0, 0);
    valid->addStretch(1);
    valid->addWidget(m_valid);
    valid->addWidget(m_invalid);
    valid->addStretch(1);
    m_valid->setToolTip(u"The list holds this word (V)"_s);
    m_invalid->setToolTip(u"The list does not hold it (I)"_s);
    // Only while the page has the focus: V and I are letters elsewhere.
    m_validKey->setContext(Qt::WidgetWithChildrenShortcut);
    m_invalidKey->setContext(Qt::WidgetWithChildrenShortcut);
}

void StudyQuestion::buildVerdictRows()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    QFont bold = m_verdict->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    m_verdict->setFont(bold);
    m_verdict->setAlignment(Qt::AlignCenter);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answers->setObjectName(u"answers"_s);
    m_answers->setAccessibleName(u"Answers"_s);
    m_answers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Enter on Next goes on, as it does in the answer fields.
    m_next->setAutoDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_define);
    buttons->addStretch(1);
    buttons->addWidget(m_next);
    buttons->addWidget(m_end);
    layout->addWidget(m_verdict);
    layout->addWidget(m_details);
    layout->addWidget(m_answers, 1);
    layout->addLayout(buttons);
}

void StudyQuestion::ask(const Question &question, std::shared_ptr<const WordIndex> index, qsizetype number,
                        qsizetype total, int seconds)
{
    m_question = question;
    m_index = std::move(index);
    m_answered = false;
    showProgress(number, total);
    setSpoken(m_shown, u"Question"_s, question.shown);
    m_anagramRow->setVisible(question.kind == QuizKind::Anagrams);
    m_hooksRow->setVisible(question.kind == QuizKind::Hooks);
    m_validRow->setVisible(question.kind == QuizKind::ValidOrNot);
    m_validKey->setEnabled(question.kind == QuizKind::ValidOrNot);
    m_invalidKey->setEnabled(question.kind == QuizKind::ValidOrNot);
    for (QLineEdit *field : { m_answer, m_frontHooks, m_backHooks }) {
        field->clear();
        field->setReadOnly(false);
    }
    m_valid->setEnabled(true);
    m_invalid->setEnabled(true);
    setSpoken(m_verdict, u"Verdict"_s, {});
    setSpoken(m_details, u"Marking"_s, {});
    m_details->hide();
    m_answers->clear();
    m_answers->hide();
    m_define->setEnabled(false);
    m_next->setEnabled(false);
    m_timeLeft->setVisible(seconds > 0);
    m_deadline = seconds > 0 ? QDeadlineTimer(std::chrono::seconds(seconds)) : QDeadlineTimer(QDeadlineTimer::Forever);
    if (seconds > 0)
        m_tick->start();
    else
        m_tick->stop();
    showTimeLeft();
    QWidget *first = question.kind == QuizKind::Anagrams ? m_answer
        : question.kind == QuizKind::Hooks               ? m_frontHooks
                                                         : static_cast<QWidget *>(m_valid);
    first->setFocus(Qt::OtherFocusReason);
}

void StudyQuestion::showProgress(qsizetype number, qsizetype total)
{
    setSpoken(m_progress, u"Progress"_s,
              u"Question %L1 of %L2 \u00b7 %L3 left"_s.arg(number).arg(total).arg(total - number));
}

void StudyQuestion::showTimeLeft()
{
    if (m_deadline.isForever())
        return;
    const qint64 left = m_deadline.remainingTime();
    // Rounded up: 0:00 shows only once the time is out. Said again only
    // when it changes, not on every tick.
    const QString shown = minutesAndSeconds(int((left + 999) / 1000));
    if (shown != m_timeLeft->text())
        setSpoken(m_timeLeft, u"Timer"_s, shown);
    if (left == 0)
        submit();
}

void StudyQuestion::enterPressed()
{
    if (m_answered)
        Q_EMIT nextAsked();
    else
        submit();
}

void StudyQuestion::submit(std::optional<bool> saidValid)
{
    if (m_answered)
        return;
    m_answered = true;
    m_tick->stop();
    for (QLineEdit *field : { m_answer, m_frontHooks, m_backHooks })
        field->setReadOnly(true);
    m_valid->setEnabled(false);
    m_invalid->setEnabled(false);
    m_validKey->setEnabled(false);
    m_invalidKey->setEnabled(false);
    switch (m_question.kind) {
    case QuizKind::Anagrams:
        Q_EMIT submitted(Quiz::markAnagrams(m_question, m_answer->text()));
        break;
    case QuizKind::Hooks:
        Q_EMIT submitted(Quiz::markHooks(m_question, m_frontHooks->text(), m_backHooks->text()));
        break;
    case QuizKind::ValidOrNot:
        // No answer in time is marked as the wrong one.
        Q_EMIT submitted(Quiz::markValidOrNot(m_question, saidValid.value_or(!m_question.valid)));
        break;
    }
}

void StudyQuestion::showVerdict(const Marking &marking)
{
    setSpoken(m_verdict, u"Verdict"_s, marking.right ? u"Right"_s : u"Wrong"_s);
    QPalette palette = m_verdict->palette();
    palette.setColor(QPalette::WindowText, marking.right ? rightColour : wrongColour);
    m_verdict->setPalette(palette);
    QStringList lines;
    if (m_question.kind == QuizKind::ValidOrNot) {
        lines << (m_question.valid ? u"%1 is in the list."_s : u"%1 is not in the list."_s).arg(m_question.shown);
    } else {
        for (const auto &[name, words] : { std::pair{ u"Found"_s, marking.found }, std::pair{ u"Missed"_s, marking.missed },
                                           std::pair{ u"Wrong"_s, marking.wrong } }) {
            if (!words.isEmpty())
                lines << name + u": "_s + words.join(u' ');
        }
    }
    setSpoken(m_details, u"Marking"_s, lines.join(u'\n'));
    m_details->setVisible(!lines.isEmpty());
    showAnswerRows();
    m_next->setEnabled(true);
    m_next->setFocus(Qt::OtherFocusReason);
}

void StudyQuestion::showAnswerRows()
{
    QStringList words = m_question.words;
    if (m_question.kind == QuizKind::Hooks && words.isEmpty())
        m_answers->addItem(notInListMessage(m_question.shown));
    for (const QString &word : words) {
        auto *item = new QListWidgetItem(answerRow(word), m_answers);
        item->setData(Qt::UserRole, word);
    }
    m_answers->setVisible(m_answers->count() > 0);
    m_define->setEnabled(!words.isEmpty());
}

// As the result list shows a word: "s BAT s".
QString StudyQuestion::answerRow(const QString &word) const
{
    if (!m_index)
        return word;
    const WordIndex::Hooks hooks = m_index->hooks(word);
    QStringList parts;
    if (!hooks.front.isEmpty())
        parts << hooks.front;
    parts << word;
    if (!hooks.back.isEmpty())
        parts << hooks.back;
    return parts.join(u' ');
}

QString StudyQuestion::chosenWord() const
{
    const QListWidgetItem *item = m_answers->currentItem();
    if (item && !item->data(Qt::UserRole).toString().isEmpty())
        return item->data(Qt::UserRole).toString();
    return m_question.words.value(0);
}

void StudyQuestion::stop()
{
    m_tick->stop();
}

} // namespace Raveridizi
