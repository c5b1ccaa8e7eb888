#include "definitionlabel.h"

#include <QPainter>
#include <QStyle>

namespace Raveridizi {

DefinitionLabel::DefinitionLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

static QString withLineFeeds(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString DefinitionLabel::shownText() const
{
    const QString drawn = withLineFeeds(text());
    QString shown;
    shown.reserve(drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        if (drawn[i] == u'&' && ++i == drawn.size())
            break; // a last "&" marks nothing and is not drawn either
        shown += drawn[i];
    }
    return shown;
}

void DefinitionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          palette(), isEnabled(), withLineFeeds(text()), foregroundRole());
}

} // namespace Raveridizi
