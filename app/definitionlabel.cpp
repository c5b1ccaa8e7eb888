#include "definitionlabel.h"

#include "casemapping.h"
#include "paneltext.h"

#include <QPainter>
#include <QStyle>

using namespace Qt::StringLiterals;

static constexpr int drawingFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

namespace Raveridizi {

DefinitionLabel::DefinitionLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString DefinitionLabel::literalText(const QString &plain)
{
    return QString(plain).replace(u'&', u"&&"_s);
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
    style()->drawItemText(&painter, contentsRect(), drawingFlags, palette(), isEnabled(), withLineFeeds(text()),
                          foregroundRole());
}

QString DefinitionLabel::boundedText(const QString &text, const QString &word)
{
    return boundedPanelText(text, u"\r\n\r\n"_s, textLimit,
                            u"raveridizi-cli define "_s + literalText(Raveridizi::lowerCased(word)));
}

// Each paragraph is measured once, and only until the box is full; the text
// that is then drawn is what fits the box, so laying it out takes as long for
// a text of megabytes as for one of a few kilobytes. The heights of the
// paragraphs measured one by one add up to about the height of their text;
// the paragraphs shown are then settled on that text as it is drawn.
QString DefinitionLabel::sensesThatFit(const QString &text, const QString &word) const
{
    const QRect box = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const auto height = [&](const QString &candidate) {
        return metrics.boundingRect(box, drawingFlags, withLineFeeds(candidate)).height();
    };
    const auto fits = [&](const QString &candidate) { return height(candidate) <= box.height(); };
    const QString paragraphEnd = u"\r\n\r\n"_s;
    const PanelParagraphs bounded = panelParagraphs(text, paragraphEnd, textLimit);
    const QStringList &paragraphs = bounded.paragraphs;
    if (paragraphs.isEmpty())
        return text;
    const bool whole = bounded.whole() == paragraphs.size() && bounded.paragraphsAfter == 0;
    const QString command = u"raveridizi-cli define "_s + literalText(Raveridizi::lowerCased(word));
    const auto moreLine = [&](qsizetype shown) { return moreSensesLine(bounded.sensesLeftOut(shown), command); };
    const auto firstParagraphs = [&](qsizetype count) {
        QString kept;
        for (qsizetype i = 0; i < count; ++i)
            kept += paragraphs[i] + paragraphEnd;
        return kept;
    };

    const int blankLine = metrics.lineSpacing();
    if (whole) {
        int total = 0;
        for (qsizetype i = 0; i < paragraphs.size() && total <= box.height() + blankLine; ++i)
            total += height(paragraphs[i]) + blankLine;
        if (total <= box.height() + blankLine && fits(text))
            return text;
    }
    // How many whole paragraphs about fit, the more line below them.
    const int moreHeight = height(moreLine(1));
    qsizetype shown = 1; // the headword always shows, whatever the box's size
    int used = height(paragraphs.first()) + blankLine;
    while (shown < bounded.whole()) {
        used += height(paragraphs[shown]) + blankLine;
        if (used + moreHeight > box.height() + blankLine)
            break;
        ++shown;
    }
    while (shown > 1 && !fits(firstParagraphs(shown) + moreLine(shown)))
        --shown;
    while (shown < bounded.whole() && fits(firstParagraphs(shown + 1) + moreLine(shown + 1)))
        ++shown;
    return firstParagraphs(shown) + moreLine(shown);
}

} // namespace Raveridizi
