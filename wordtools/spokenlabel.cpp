#include "spokenlabel.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace Raveridizi {

QLabel *newSpokenLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void setSpoken(QLabel *label, const QString &name, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(name + u": "_s + (text.isEmpty() ? u"none"_s : text));
}

} // namespace Raveridizi
