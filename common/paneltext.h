#pragma once

// What a definition panel lays out of a definition text. Laying out text
// holds the window's thread for a time that grows with the text (a QLabel
// that can be selected takes about 6 ms a kilobyte), and a few megabytes from
// a DICT server would freeze a window for a minute. Real entries are a few
// kilobytes, so a panel takes a bounded start of the text: the whole
// paragraphs that fit in its bound, then the start of the next one, cut at a
// word boundary and marked with "…". What is left out is counted as senses,
// for the line that names the command printing them all (the command line
// prints every sense).

#include <QString>
#include <QStringList>

namespace Raveridizi {

struct PanelParagraphs
{
    // Without their ends; when `cut`, the last one is only the start of its
    // paragraph, with "…".
    QStringList paragraphs;
    bool cut = false;
    // The paragraphs left out after those, and how many of them are numbered.
    qsizetype paragraphsAfter = 0;
    qsizetype numberedAfter = 0;

    // How many paragraphs are shown whole.
    qsizetype whole() const { return paragraphs.size() - (cut ? 1 : 0); }

    // How many senses are left out when the first `shown` paragraphs are
    // shown whole (and a cut paragraph counts as left out): the numbered
    // paragraphs ("12. ") left out; when none is (a DICT server's plain
    // text), every paragraph left out.
    qsizetype sensesLeftOut(qsizetype shown) const;
};

// The paragraphs of `text` (each ended by `paragraphEnd`, the last one
// perhaps not) that make at most `limit` characters. Linear in the length of
// `text`.
PanelParagraphs panelParagraphs(const QString &text, const QString &paragraphEnd, qsizetype limit);

// "3 more senses: raveridizi-cli define run", `command` being the command
// with the word as it is to appear.
QString moreSensesLine(qsizetype senses, const QString &command);

// `text` when it is within `limit`; otherwise its bounded start, then the
// line with the senses left out and `command`.
QString boundedPanelText(const QString &text, const QString &paragraphEnd, qsizetype limit, const QString &command);

} // namespace Raveridizi
