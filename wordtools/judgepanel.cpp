#include "judgepanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Raveridizi {

JudgePanel::JudgePanel(QWidget *parent)
    : QWidget(parent)
    , m_verdict(new QLabel(this))
    , m_showInvalid(new QCheckBox(u"Show &invalid words"_s, this))
    , m_invalidWords(new QLabel(this))
{
    m_verdict->setObjectName(u"verdict"_s);
    m_verdict->setAlignment(Qt::AlignCenter);
    QFont font = m_verdict->font();
    font.setPointSizeF(font.pointSizeF() * 4);
    font.setBold(true);
    m_verdict->setFont(font);
    m_showInvalid->setObjectName(u"showInvalid"_s);
    m_showInvalid->setAccessibleName(u"Show invalid words"_s);
    m_invalidWords->setObjectName(u"invalidWords"_s);
    m_invalidWords->setAccessibleName(u"Invalid words"_s);
    m_invalidWords->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_invalidWords->setWordWrap(true);
    m_invalidWords->setTextFormat(Qt::PlainText);
    m_invalidWords->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_verdict);
    layout->addWidget(m_showInvalid, 0, Qt::AlignHCenter);
    layout->addWidget(m_invalidWords);
    layout->addStretch(2);

    connect(m_showInvalid, &QCheckBox::toggled, this, &JudgePanel::showInvalidWords);
    clear();
}

void JudgePanel::clear()
{
    m_verdict->clear();
    m_verdict->setAccessibleName(u"Verdict: none"_s);
    m_invalid.clear();
    showInvalidWords();
}

void JudgePanel::setVerdict(bool valid, const QStringList &invalidWords)
{
    const QString verdict = valid ? u"VALID"_s : u"INVALID"_s;
    m_verdict->setText(verdict);
    m_verdict->setAccessibleName(u"Verdict: "_s + verdict);
    QPalette palette = m_verdict->palette();
    palette.setColor(QPalette::WindowText, valid ? QColor(0x1b, 0x7a, 0x2e) : QColor(0xb0, 0x1c, 0x1c));
    m_verdict->setPalette(palette);
    m_invalid = invalidWords;
    showInvalidWords();
}

void JudgePanel::showInvalidWords()
{
    m_invalidWords->setText(m_showInvalid->isChecked() ? m_invalid.join(u'\n') : QString());
    m_invalidWords->setVisible(m_showInvalid->isChecked() && !m_invalid.isEmpty());
}

} // namespace Raveridizi
