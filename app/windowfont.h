#pragma once

#include <QFont>

namespace Raveridizi {

// The windows' font: Tahoma 8 pt where the machine has it (Wine's copy is
// registered when fontconfig does not index it), the platform's default
// otherwise.
QFont windowFont();

// Scales a length laid out at 96 dots per inch to the screen's logical
// resolution, the one the window font's size follows, so the layout keeps its
// proportions when the desktop's text is larger. (High-density screens are
// handled by Qt's device pixel ratio on top of this.)
class LayoutScale final
{
public:
    explicit LayoutScale(int logicalDpi);
    int operator()(int length) const;

private:
    int m_logicalDpi;
};

} // namespace Raveridizi
