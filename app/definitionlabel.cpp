#include "definitionlabel.h"

#include "casemapping.h"

#include <QPainter>
#include <QRegularExpression>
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

QString DefinitionLabel::sensesThatFit(const QString &text, const QString &word) const
{
    const QRect box = contentsRect();
    const auto fits = [&](const QString &candidate) {
        return fontMetrics().boundingRect(box, drawingFlags, withLineFeeds(candidate)).height() <= box.height();
    };
    if (fits(text))
        return text;
    const QString paragraphEnd = u"\r\n\r\n"_s;
    QStringList paragraphs = text.split(paragraphEnd);
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast();
    static const QRegularExpression numbered(u"^\\d+\\. "_s);
    const auto moreLine = [&](qsizetype shown) {
        qsizetype senses = 0;
        for (qsizetype i = shown; i < paragraphs.size(); ++i)
            senses += paragraphs[i].contains(numbered) ? 1 : 0;
        // A DICT server's plain text has no numbered senses: its paragraphs stand for them.
        if (senses == 0)
            senses = paragraphs.size() - shown;
        const QString command = u"raveridizi-cli define "_s + literalText(Raveridizi::lowerCased(word));
        return senses == 1 ? u"1 more sense: "_s + command : u"%1 more senses: "_s.arg(senses) + command;
    };
    // The headword always shows, whatever the box's size.
    qsizetype shown = 1;
    QString kept = paragraphs.first() + paragraphEnd;
    for (qsizetype i = 1; i < paragraphs.size(); ++i) {
        const QString longer = kept + paragraphs[i] + paragraphEnd;
        if (!fits(longer + moreLine(i + 1)))
            break;
        kept = longer;
        shown = i + 1;
    }
    return kept + moreLine(shown);
}

} // namespace Raveridizi
