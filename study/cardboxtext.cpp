// The cardbox as text: its export, and the import of an export. A line a
// card, tab-separated: list, kind, question, box, seen, right, last seen and
// due, the times in ISO 8601, UTC.

#include "cardbox.h"

#include "cardboxprivate.h"
#include "errors.h"
#include "unixtime.h"
#include "wordfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVariant>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// Writes the cards table out as UTF-8 text and merges such text back into the study file. Both
// directions depend on the same header line and field order, so a change to one needs the same
// change in the other. On import, readExport() turns the whole file into cards, through
// parseCard() for each card line, before importFrom() opens its transaction. Parse errors surface
// as Error with file and line, file failures as InOutError, and SQL failures as QSqlError until
// importFrom() translates them.
const QString header = u"# Raveridizi cardbox 1"_s;
// exportTo() writes this many fields a row and parseCard() reads indexes 0 to 7; the three must
// change together.
constexpr int fieldCount = 8;

QString isoTime(qint64 seconds)
{
    return utcFromSeconds(seconds).toString(Qt::ISODate);
}

int lastErrno()
{
    // Falls back to EIO when errno is 0, so a failure is not reported with the code for success.
    return errno != 0 ? errno : EIO;
}

// The number in `text`, from `lowest` to `highest`; none when it is not one.
std::optional<int> number(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// The "Z" is demanded because Qt reads an ISO time without a zone as local time, which would shift
// the card by the machine's offset. Fractions are dropped: 10:15:00.750Z becomes 10:15:00.
std::optional<QDateTime> utcTime(const QString &text)
{
    if (!text.endsWith(u'Z'))
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return utcFromSeconds(time.toSecsSinceEpoch());
}

// The card a line of an export gives; throws the reason it gives none.
Card parseCard(const QString &line)
{
    // Empty fields are kept by split(), so two tabs in a row still count as a field, and the size
    // check must come before any indexing.
    const QStringList fields = line.split(u'\t');
    if (fields.size() != fieldCount)
        throw Error(u"%1 fields separated by tabs were expected, not %2"_s.arg(fieldCount).arg(fields.size()));
    Card card;
    card.list = fields[0];
    card.question = fields[2];
    if (card.list.isEmpty() || card.question.isEmpty())
        throw Error(u"the list and the question cannot be empty"_s);
    const std::optional<QuizKind> kind = quizKindFromName(fields[1]);
    if (!kind)
        throw Error(u"\"%1\" is not a kind of quiz (anagrams, hooks or valid)"_s.arg(fields[1]));
    card.kind = *kind;
    const std::optional<int> box = number(fields[3], 0, Schedule::boxes - 1);
    const std::optional<int> seen = number(fields[4], 0, std::numeric_limits<int>::max());
    // A card cannot be right more often than it was seen: with seen 5, a right of 6 gives none.
    // When seen itself is bad, the 0 is only a placeholder, as the check below throws anyway.
    const std::optional<int> right = number(fields[5], 0, seen.value_or(0));
    if (!box)
        throw Error(u"the box \"%1\" is not a number from 0 to %2"_s.arg(fields[3]).arg(Schedule::boxes - 1));
    if (!seen || !right)
        throw Error(u"the counts \"%1\" and \"%2\" are not times seen and times right"_s.arg(fields[4], fields[5]));
    const std::optional<QDateTime> lastSeen = utcTime(fields[6]);
    const std::optional<QDateTime> due = utcTime(fields[7]);
    if (!lastSeen || !due)
        throw Error(u"the times \"%1\" and \"%2\" are not ISO 8601 times in UTC (2026-12-18T10:15:00Z)"_s.arg(
            fields[6], fields[7]));
    card.box = *box;
    card.seen = *seen;
    card.right = *right;
    card.lastSeen = *lastSeen;
    card.due = *due;
    return card;
}

// The cards of the export `fileName`; throws "FILE:LINE: reason" for the
// first bad line.
std::vector<Card> readExport(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw InOutError(lastErrno(), u"%1: %2"_s.arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw InOutError(lastErrno(), u"%1: %2"_s.arg(fileName, file.errorString()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Error(u"%1: the file is not UTF-8 text"_s.arg(fileName));
    const QStringList lines = text.split(u'\n');
    std::vector<Card> cards;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        try {
            if (i == 0) {
                if (line != header)
                    throw Error(u"not an exported cardbox: its first line is not \"%1\""_s.arg(header));
                continue;
            }
            // The newline ending the last exported row leaves an empty string after split(), which
            // is passed over here.
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            cards.push_back(parseCard(line));
        } catch (const Error &error) {
            throw Error(u"%1:%2: %3"_s.arg(fileName).arg(i + 1).arg(error.message()));
        }
    }
    return cards;
}

} // namespace

void Cardbox::exportTo(const QString &fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a throw before
    // that leaves an earlier export as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw InOutError(lastErrno(), u"%1: %2"_s.arg(fileName, file.errorString()));
    QSqlQuery query(d->file.database());
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT list, kind, question, box, seen, right, last_seen, due FROM cards "
                    "ORDER BY list, kind, question"_s))
        throw Error(d->file.failureText(query.lastError()));
    QByteArray text = header.toUtf8() + '\n';
    while (query.next()) {
        const QStringList fields{ query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                  query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                                  isoTime(query.value(6).toLongLong()), isoTime(query.value(7).toLongLong()) };
        text += fields.join(u'\t').toUtf8() + '\n';
    }
    if (file.write(text) != text.size() || !file.commit())
        throw InOutError(lastErrno(), u"%1: %2"_s.arg(fileName, file.errorString()));
}

qsizetype Cardbox::importFrom(const QString &fileName)
{
    // Parsed in full first: one bad line throws before the database is touched.
    const std::vector<Card> cards = readExport(fileName);
    if (d->file.isReadOnly())
        throw Error(d->file.readOnlyReason() + u": nothing can be imported"_s);
    qsizetype changed = 0;
    try {
        // Takes the write lock at once, so no other program can change a card between the lookup
        // and the upsert.
        d->exec(u"BEGIN IMMEDIATE"_s);
        try {
            for (const Card &card : cards) {
                const std::optional<Card> stored = d->stored(card.list, card.kind, card.question);
                // The later answer wins, and a tie keeps the stored card, so importing the same
                // export again adds nothing to the count.
                if (stored && stored->lastSeen >= card.lastSeen)
                    continue;
                const QVariantList values{ card.list, quizKindName(card.kind), card.question, card.box, card.seen,
                                           card.right, card.lastSeen.toSecsSinceEpoch(),
                                           card.due.toSecsSinceEpoch() };
                // Bound by position: the order of `values` must be that of the statement's
                // placeholders.
                for (int i = 0; i < values.size(); ++i)
                    d->upsertCard->bindValue(i, values[i]);
                if (!d->upsertCard->exec())
                    throw d->upsertCard->lastError();
                ++changed;
            }
            // Inside the inner try, so a failed commit is rolled back too.
            d->exec(u"COMMIT"_s);
        } catch (const QSqlError &) {
            QSqlQuery(d->file.database()).exec(u"ROLLBACK"_s);
            throw;
        }
    } catch (const QSqlError &error) {
        throw Error(d->file.failureText(error));
    }
    return changed;
}

} // namespace Raveridizi
