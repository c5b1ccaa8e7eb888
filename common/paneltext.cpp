#include "paneltext.h"

using namespace Qt::StringLiterals;

namespace Raveridizi {

static bool isNumbered(QStringView paragraph)
{
    qsizetype i = 0;
    while (i < paragraph.size() && paragraph[i].isDigit())
        ++i;
    return i > 0 && paragraph.mid(i).startsWith(u". ");
}

// Where to cut a paragraph that is longer than `room`: after the last white
// space within it, else at `room` itself, never inside a surrogate pair.
static qsizetype cutPoint(QStringView paragraph, qsizetype room)
{
    for (qsizetype i = room; i > room / 2; --i) {
        if (paragraph[i].isSpace())
            return i;
    }
    if (room > 0 && paragraph[room - 1].isHighSurrogate())
        --room;
    return room;
}

// The first character of `end` found fast, the rest compared: on megabytes
// of short paragraphs that is several times faster than a search for the
// whole of `end`.
static qsizetype indexOfEnd(QStringView text, QStringView end, qsizetype from)
{
    while ((from = text.indexOf(end.front(), from)) >= 0) {
        if (text.sliced(from).startsWith(end))
            return from;
        ++from;
    }
    return -1;
}

PanelParagraphs panelParagraphs(const QString &text, const QString &paragraphEnd, qsizetype limit)
{
    PanelParagraphs kept;
    const QStringView all(text);
    qsizetype start = 0;
    qsizetype room = limit;
    while (start < all.size()) {
        qsizetype end = indexOfEnd(all, paragraphEnd, start);
        if (end < 0)
            end = all.size();
        const QStringView paragraph = all.sliced(start, end - start);
        start = end + paragraphEnd.size();
        if (kept.cut || room <= 0) {
            ++kept.paragraphsAfter;
            kept.numberedAfter += isNumbered(paragraph) ? 1 : 0;
        } else if (paragraph.size() <= room) {
            kept.paragraphs.append(paragraph.toString());
            room -= paragraph.size() + paragraphEnd.size();
        } else {
            kept.paragraphs.append(paragraph.first(cutPoint(paragraph, room)).trimmed().toString() + u"\u2026"_s);
            kept.cut = true;
        }
    }
    return kept;
}

qsizetype PanelParagraphs::sensesLeftOut(qsizetype shown) const
{
    qsizetype numbered = numberedAfter;
    for (qsizetype i = shown; i < paragraphs.size(); ++i)
        numbered += isNumbered(paragraphs[i]) ? 1 : 0;
    return numbered > 0 ? numbered : paragraphs.size() - shown + paragraphsAfter;
}

QString moreSensesLine(qsizetype senses, const QString &command)
{
    return senses == 1 ? u"1 more sense: "_s + command : u"%1 more senses: "_s.arg(senses) + command;
}

QString boundedPanelText(const QString &text, const QString &paragraphEnd, qsizetype limit, const QString &command)
{
    const PanelParagraphs bounded = panelParagraphs(text, paragraphEnd, limit);
    if (!bounded.cut && bounded.paragraphsAfter == 0)
        return text;
    return bounded.paragraphs.join(paragraphEnd) + paragraphEnd
        + moreSensesLine(bounded.sensesLeftOut(bounded.whole()), command);
}

} // namespace Raveridizi
