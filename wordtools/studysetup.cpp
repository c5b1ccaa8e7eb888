#include "studysetup.h"

#include "spokenlabel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

StudySetup::StudySetup(QWidget *parent)
    : QWidget(parent)
    , m_kind(new QComboBox(this))
    , m_wordList(newSpokenLabel(u"studyWordList"_s, this))
    , m_lastSearch(newSpokenLabel(u"lastSearch"_s, this))
    , m_start(new QPushButton(u"&Start Quiz"_s, this))
    , m_due(newSpokenLabel(u"due"_s, this))
    , m_startDue(new QPushButton(u"Start &Due Quiz"_s, this))
    , m_outcome(newSpokenLabel(u"outcome"_s, this))
{
    m_kind->setObjectName(u"quizKind"_s);
    m_kind->setAccessibleName(u"Quiz kind"_s);
    for (QuizKind kind : quizKinds)
        m_kind->addItem(quizKindTitle(kind), int(kind));
    m_start->setObjectName(u"startQuiz"_s);
    m_start->setAccessibleName(u"Start Quiz"_s);
    m_startDue->setObjectName(u"startDueQuiz"_s);
    m_startDue->setAccessibleName(u"Start Due Quiz"_s);
    QFont bold = m_outcome->font();
    bold.setBold(true);
    m_outcome->setFont(bold);

    auto *form = new QFormLayout;
    form->addRow(u"Quiz &kind:"_s, m_kind);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_wordList);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addWidget(heading(u"Quiz on the last search:"_s, this));
    layout->addWidget(m_lastSearch);
    layout->addWidget(m_start, 0, Qt::AlignLeft);
    layout->addSpacing(12);
    layout->addWidget(heading(u"Due now"_s, this));
    layout->addWidget(m_due);
    layout->addWidget(m_startDue, 0, Qt::AlignLeft);
    layout->addSpacing(12);
    layout->addWidget(m_outcome);
    layout->addStretch(1);

    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT kindChanged(kind()); });
    connect(m_start, &QPushButton::clicked, this, &StudySetup::searchQuizAsked);
    connect(m_startDue, &QPushButton::clicked, this, &StudySetup::dueQuizAsked);
    setWordList({});
    setLastSearch({}, 0);
    setDueCounts(std::nullopt);
    setOutcome({});
}

QuizKind StudySetup::kind() const
{
    return QuizKind(m_kind->currentData().toInt());
}

void StudySetup::setWordList(const QString &name)
{
    m_wordList->setText(name.isEmpty() ? QString() : u"Word list: "_s + name);
    m_wordList->setAccessibleName(name.isEmpty() ? u"Word list: none"_s : m_wordList->text());
}

void StudySetup::setLastSearch(const QString &description, qsizetype words)
{
    setSpoken(m_lastSearch, u"Last search"_s,
              description.isEmpty() ? u"No search yet: search in another mode first."_s : description);
    m_start->setEnabled(words > 0);
}

void StudySetup::setDueCounts(std::optional<std::pair<qsizetype, qsizetype>> counts, bool dueNow)
{
    if (!counts)
        setSpoken(m_due, u"Due"_s, u"No cardbox: nothing is due."_s);
    else
        setSpoken(m_due, u"Due"_s, u"Due today: %L1 \u00b7 tomorrow: %L2"_s.arg(counts->first).arg(counts->second));
    m_startDue->setEnabled(counts && dueNow);
}

void StudySetup::setOutcome(const QString &outcome)
{
    setSpoken(m_outcome, u"Last quiz"_s, outcome);
}

void StudySetup::focusFirst()
{
    m_kind->setFocus(Qt::OtherFocusReason);
}

} // namespace Raveridizi
