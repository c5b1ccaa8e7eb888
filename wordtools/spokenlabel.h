#pragma once

// The labels of Study mode as a screen reader reads them: by their name, so
// the name carries the label's text after what the label is ("Verdict:
// Right", "Progress: Question 3 of 20 · 17 left"; "Verdict: none" when
// empty).

#include <QString>

class QLabel;
class QWidget;

namespace Raveridizi {

// A plain-text, word-wrapped label.
QLabel *newSpokenLabel(const QString &objectName, QWidget *parent);
void setSpoken(QLabel *label, const QString &name, const QString &text);

} // namespace Raveridizi
