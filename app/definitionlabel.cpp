#include "definitionlabel.h"

#include <QPainter>
#include <QStyle>

DefinitionLabel::DefinitionLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void DefinitionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QString shown = text();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    style()->drawItemText(&painter, contentsRect(),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          palette(), isEnabled(), shown, foregroundRole());
}
