#include "gcidelayout.h"

#include "casemapping.h"
#include "definitiontext.h"

#include <QRegularExpression>

namespace Raveridizi {

namespace {

// Joined entry text marks a numbered sense's first line and a blank line with
// characters that GCIDE's text never holds.
constexpr QChar senseMark(0x1);
constexpr QChar paragraphMark(0x2);

struct Sense
{
    QString partOfSpeech;
    QString text;
};

struct Entry
{
    QString headword;
    QList<Sense> senses;
};

// Letters and digits only, lower-cased: "Re*chew\"" and "rechew" are one word.
QString comparable(const QString &word)
{
    QString letters;
    for (const QChar c : word) {
        if (c.isLetterOrNumber())
            letters += QChar(lowerCasedUnit(c.unicode()));
    }
    return letters;
}

// A source tag standing on its own line takes the rest of the line with it:
// at the end of an entry dictd's conversion sometimes left the next headword
// there ("[1913 Webster] Zabaism").
const QRegularExpression &sourceTagLine()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*\[(?:1913 Webster|Webster 1913|WordNet|Century|PJC|RDH|AS\])[^\]\n]*\]?.*$)"));
    return re;
}

const QRegularExpression &sourceTag()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\s*\[(?:1913 Webster|Webster 1913|WordNet|Century|PJC|RDH|AS\])[^\]]*\]?)"));
    return re;
}

// Headword, pronunciation and any alternate spellings with theirs, then the
// part of speech ("n.", "v. t. & i.", "prop. n. pl.").
const QRegularExpression &header()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(?<headword>[^\\\x01\x02]+?) ?\\[^\\\x01\x02]*\\(?:\s*\([^)\x01\x02]*\))?)"
        R"((?:,?\s*(?:or\s+)?[^\\,\[\x01\x02]+? \\[^\\\x01\x02]*\\(?:\s*\([^)\x01\x02]*\))?)*)"
        R"([,.]*\s*(?<pos>(?:(?:prop|n|v|t|i|a|adv|conj|prep|pron|interj|adj|pl|p|pr|imp|vb|sing|superl|compar|pass|poss|obj)\.)"
        R"(\s*(?:&\s*|,\s*|or\s+)?)+)?)"));
    return re;
}

QString partOfSpeechName(const QString &abbreviations)
{
    static const QList<std::pair<QLatin1StringView, QLatin1StringView>> names{
        { QLatin1StringView("n."), QLatin1StringView("noun") },
        { QLatin1StringView("v."), QLatin1StringView("verb") },
        { QLatin1StringView("imp."), QLatin1StringView("verb") },
        { QLatin1StringView("p."), QLatin1StringView("verb") },
        { QLatin1StringView("a."), QLatin1StringView("adjective") },
        { QLatin1StringView("adj."), QLatin1StringView("adjective") },
        { QLatin1StringView("superl."), QLatin1StringView("adjective") },
        { QLatin1StringView("compar."), QLatin1StringView("adjective") },
        { QLatin1StringView("adv."), QLatin1StringView("adverb") },
        { QLatin1StringView("conj."), QLatin1StringView("conjunction") },
        { QLatin1StringView("prep."), QLatin1StringView("preposition") },
        { QLatin1StringView("pron."), QLatin1StringView("pronoun") },
        { QLatin1StringView("interj."), QLatin1StringView("interjection") },
    };
    // "prop. n." and "pl." name no part of speech of their own: the next word does.
    for (const QString &word : abbreviations.split(u' ', Qt::SkipEmptyParts)) {
        for (const auto &[abbreviation, name] : names) {
            if (word == abbreviation)
                return name;
        }
    }
    return {};
}

// Skips brackets (etymology, inflections), nested ones included, and the
// punctuation between them; what follows is the entry's first text.
qsizetype skipBrackets(const QString &text, qsizetype at)
{
    for (;;) {
        while (at < text.size() && (text[at].isSpace() || text[at] == u'.' || text[at] == u',' || text[at] == u';'))
            ++at;
        if (at >= text.size() || text[at] != u'[')
            return at;
        int depth = 0;
        for (; at < text.size(); ++at) {
            if (text[at] == u'[')
                ++depth;
            else if (text[at] == u']' && --depth == 0)
                break;
            else if (text[at] == senseMark || text[at] == paragraphMark)
                return at; // an unclosed bracket ends with its paragraph
        }
        if (at >= text.size())
            return text.size();
        ++at;
    }
}

QString withAccentsResolved(QString text)
{
    static const QList<std::pair<QLatin1StringView, QString>> named{
        { QLatin1StringView("[ae]"), QStringLiteral("\u00e6") },  { QLatin1StringView("[AE]"), QStringLiteral("\u00c6") },
        { QLatin1StringView("[oe]"), QStringLiteral("\u0153") },  { QLatin1StringView("[OE]"), QStringLiteral("\u0152") },
        { QLatin1StringView("[eth]"), QStringLiteral("\u00f0") }, { QLatin1StringView("[thorn]"), QStringLiteral("\u00fe") },
        { QLatin1StringView("[deg]"), QStringLiteral("\u00b0") }, { QLatin1StringView("[root]"), QStringLiteral("\u221a") },
    };
    for (const auto &[code, letter] : named)
        text.replace(code, letter);
    // A letter with a mark before or after it: [a^], [e=], [=a], ['e], [aum].
    static const QRegularExpression marked(QStringLiteral(
        R"(\[(?:([a-zA-Z]{1,2})(?:[\^=~`'".\-]|um|sl|dd|bar)|[\^=~`'"]([a-zA-Z]))\])"));
    text.replace(marked, QStringLiteral("\\1\\2"));
    return text;
}

// Brackets longer than a label such as [Obs.] or [Scot. & Prov. Eng.] hold
// an etymology that stands after the header's words ("pl. of I. [Poss. Our
// ...] [AS. we; akin to ...]").
QString withoutLongBrackets(const QString &text)
{
    constexpr qsizetype longest = 40;
    QString kept;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'[', at);
        if (open < 0)
            break;
        qsizetype close = open;
        for (int depth = 0; close < text.size(); ++close) {
            if (text[close] == u'[')
                ++depth;
            else if (text[close] == u']' && --depth == 0)
                break;
        }
        const bool drop = close < text.size() && close - open - 1 > longest;
        kept += QStringView(text).sliced(at, (drop ? open : std::min(close + 1, text.size())) - at);
        at = std::min(close + 1, text.size());
    }
    kept += QStringView(text).sliced(at);
    return kept;
}

QString cleanedSense(QString text)
{
    // A citation (--Shak., --Pall Mall Mag.) ends a sense's own words.
    static const QRegularExpression citation(QStringLiteral(R"(\s--[A-Z].*$)"));
    text.remove(citation);
    text.remove(sourceTag());
    text = withoutLongBrackets(text);
    text.remove(u'{').remove(u'}');
    text = withAccentsResolved(text.simplified());
    return text;
}

bool isAsideParagraph(const QString &paragraph)
{
    // Phrases defined under the entry, synonyms, notes and usage: not senses
    // of the word itself.
    for (const QLatin1StringView start :
         { QLatin1StringView("{"), QLatin1StringView("Syn:"), QLatin1StringView("Note:"), QLatin1StringView("Usage:") }) {
        if (paragraph.startsWith(start))
            return true;
    }
    return false;
}

// The entry with its lines marked: a numbered sense's first line and a blank
// line become marks; source tag lines and quotations (indented further than
// any sense's text) go. The marks themselves, should a damaged entry hold
// them, go too.
struct MarkedText
{
    QString text;
    qsizetype firstLineEnd = 0; // where the entry's first line ends in text, 0 if it went
};

MarkedText markedText(const QString &raw)
{
    static const QRegularExpression numberedLine(QStringLiteral(R"(^ {0,7}\d{1,3}\. )"));
    MarkedText marked;
    bool blank = false;
    const QStringList lines = raw.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(sourceTagLine()).remove(senseMark).remove(paragraphMark);
        if (line.trimmed().isEmpty()) {
            // A line that held only a source tag is no paragraph break.
            blank = blank || lines[i].trimmed().isEmpty();
            continue;
        }
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == u' ')
            ++indent;
        if (i > 0 && indent >= 9)
            continue;
        if (blank)
            marked.text += paragraphMark;
        blank = false;
        if (i > 0 && numberedLine.match(line).hasMatch())
            marked.text += senseMark;
        marked.text += line.trimmed();
        if (i == 0)
            marked.firstLineEnd = marked.text.size();
        marked.text += u' ';
    }
    return marked;
}

Entry parsedEntry(const QString &raw, const QString &word)
{
    static const QRegularExpression number(QStringLiteral(R"(^\d{1,3}\.\s*)"));
    Entry entry;
    const auto [text, firstLineEnd] = markedText(raw);
    const QRegularExpressionMatch head = header().match(text);
    qsizetype bodyStart = 0;
    QString partOfSpeech;
    if (head.hasMatch()) {
        entry.headword = head.captured(u"headword").trimmed();
        partOfSpeech = partOfSpeechName(head.captured(u"pos"));
        bodyStart = head.capturedEnd();
    } else {
        // No pronunciation: the first line is the headword, or starts with
        // it up to a comma.
        const QStringView firstLine = QStringView(text).first(firstLineEnd);
        const qsizetype comma = firstLine.indexOf(u',');
        entry.headword = (comma > 0 ? firstLine.first(comma) : firstLine).toString();
        bodyStart = comma > 0 ? comma + 1 : firstLineEnd;
    }
    // A headword paragraph must never read as a sense.
    static const QRegularExpression senseNumber(QStringLiteral(R"(^\d+\.)"));
    if (entry.headword.isEmpty() || entry.headword.contains(senseNumber))
        entry.headword = word;
    bodyStart = skipBrackets(text, bodyStart);

    bool inSense = false;
    for (const QString &paragraph : text.sliced(bodyStart).split(paragraphMark)) {
        const QStringList pieces = paragraph.split(senseMark);
        const QString lead = pieces.first().trimmed();
        // Text before a paragraph's first numbered sense is a sense of its own
        // only while no sense has been found: later it is an aside.
        if (!lead.isEmpty() && !inSense && !isAsideParagraph(lead)) {
            if (const QString sense = cleanedSense(lead); !sense.isEmpty())
                entry.senses.append({ partOfSpeech, sense });
        }
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            inSense = true;
            QString sense = pieces[i].trimmed();
            sense.remove(number);
            if (sense = cleanedSense(sense); !sense.isEmpty())
                entry.senses.append({ partOfSpeech, sense });
        }
        inSense = inSense || !entry.senses.isEmpty();
    }
    return entry;
}

} // namespace

GcideEntries gcideEntries(const QString &word, const QList<QString> &rawEntries)
{
    GcideEntries found;
    const QString key = comparable(word);
    for (const QString &raw : rawEntries) {
        const Entry entry = parsedEntry(raw, word);
        if (entry.senses.isEmpty() || comparable(entry.headword) != key)
            continue;
        DictionaryEntry own{ entry.headword, {} };
        for (const Sense &sense : entry.senses)
            own.senses.append({ sense.partOfSpeech, sense.text, entry.headword.startsWith(u'-') || entry.headword.endsWith(u'-') });
        found.entries.append(own);
    }
    return found;
}

QString gcideDefinitionText(const QString &word, const QList<QString> &entries)
{
    QList<Entry> parsed;
    for (const QString &raw : entries)
        parsed.append(parsedEntry(raw, word));
    const QString key = comparable(word);
    const bool anyOwn = std::any_of(parsed.cbegin(), parsed.cend(), [&](const Entry &entry) {
        return !entry.senses.isEmpty() && comparable(entry.headword) == key;
    });

    // Grouped by headword, in the order the headwords first come.
    QStringList headwords;
    for (const Entry &entry : parsed) {
        const QString headword = upperCased(entry.headword);
        if (!entry.senses.isEmpty() && (!anyOwn || comparable(entry.headword) == key) && !headwords.contains(headword))
            headwords.append(headword);
    }
    QString text;
    int number = 0;
    for (const QString &headword : headwords) {
        text += headword;
        text += definitionParagraphEnd;
        for (const Entry &entry : parsed) {
            if (upperCased(entry.headword) != headword)
                continue;
            for (const Sense &sense : entry.senses) {
                text += QString::number(++number) + QStringLiteral(". ");
                if (!sense.partOfSpeech.isEmpty())
                    text += u'(' + sense.partOfSpeech + QStringLiteral(") ");
                text += sense.text;
                text += definitionParagraphEnd;
            }
        }
    }
    return text;
}

} // namespace Raveridizi
