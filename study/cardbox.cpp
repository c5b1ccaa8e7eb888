#include "cardbox.h"

#include "cardboxprivate.h"
#include "card.h"
#include "errors.h"
#include "unixtime.h"

#include <QDir>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// A write that waited the busy time-out is tried again this often before the
// answer is kept for later.
constexpr int writeAttempts = 3;

QString cardColumns()
{
    return u"list, kind, question, box, seen, right, last_seen, due"_s;
}

Card newCard(const QString &list, QuizKind kind, const QString &question)
{
    Card card;
    card.list = list;
    card.kind = kind;
    card.question = question;
    return card;
}

} // namespace

std::optional<Card> cardFromRow(const QSqlQuery &query)
{
    const std::optional<QuizKind> kind = quizKindFromName(query.value(1).toString());
    if (!kind)
        return std::nullopt;
    Card card;
    card.list = query.value(0).toString();
    card.kind = *kind;
    card.question = query.value(2).toString();
    card.box = query.value(3).toInt();
    card.seen = query.value(4).toInt();
    card.right = query.value(5).toInt();
    card.lastSeen = utcFromSeconds(query.value(6).toLongLong());
    card.due = utcFromSeconds(query.value(7).toLongLong());
    return card;
}

Cardbox::Private::Private(const QString &fileName, std::chrono::milliseconds busyTimeout)
    : file(fileName, busyTimeout)
    , spread(&Schedule::randomSpread)
{
    selectCard.emplace(file.database());
    selectCard->setForwardOnly(true);
    selectCard->prepare(u"SELECT %1 FROM cards WHERE list = ? AND kind = ? AND question = ?"_s.arg(cardColumns()));
    if (file.isReadOnly()) {
        problem = file.readOnlyReason() + u": answers are not being saved."_s;
        return;
    }
    upsertCard.emplace(file.database());
    upsertCard->prepare(u"INSERT OR REPLACE INTO cards(%1) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(cardColumns()));
    insertAnswer.emplace(file.database());
    insertAnswer->prepare(u"INSERT INTO answers(list, kind, question, answered, right) VALUES(?, ?, ?, ?, ?)"_s);
}

std::optional<Card> Cardbox::Private::stored(const QString &list, QuizKind kind, const QString &question)
{
    QSqlQuery &query = *selectCard;
    query.bindValue(0, list);
    query.bindValue(1, quizKindName(kind));
    query.bindValue(2, question);
    if (!query.exec())
        throw query.lastError();
    std::optional<Card> card;
    if (query.next())
        card = cardFromRow(query);
    query.finish();
    return card;
}

void Cardbox::Private::exec(const QString &sql)
{
    QSqlQuery query(file.database());
    if (!query.exec(sql))
        throw query.lastError();
}

Card Cardbox::Private::write(const PendingAnswer &answer)
{
    for (int attempt = 1;; ++attempt) {
        try {
            exec(u"BEGIN IMMEDIATE"_s);
            try {
                Card card = stored(answer.list, answer.kind, answer.question)
                                .value_or(newCard(answer.list, answer.kind, answer.question));
                card = Schedule::answered(card, answer.right, answer.answered, answer.spread);
                const QString kind = quizKindName(card.kind);
                const QVariantList cardValues{ card.list, kind, card.question, card.box, card.seen, card.right,
                                               card.lastSeen.toSecsSinceEpoch(), card.due.toSecsSinceEpoch() };
                for (int i = 0; i < cardValues.size(); ++i)
                    upsertCard->bindValue(i, cardValues[i]);
                if (!upsertCard->exec())
                    throw upsertCard->lastError();
                const QVariantList answerValues{ card.list, kind, card.question, card.lastSeen.toSecsSinceEpoch(),
                                                 int(answer.right) };
                for (int i = 0; i < answerValues.size(); ++i)
                    insertAnswer->bindValue(i, answerValues[i]);
                if (!insertAnswer->exec())
                    throw insertAnswer->lastError();
                exec(u"COMMIT"_s);
                return card;
            } catch (const QSqlError &) {
                // SQLite may have rolled back already (a full disk): then this fails, harmlessly.
                QSqlQuery(file.database()).exec(u"ROLLBACK"_s);
                throw;
            }
        } catch (const QSqlError &error) {
            if (!StudyFile::isBusy(error) || attempt == writeAttempts)
                throw;
        }
    }
}

QString Cardbox::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Raveridizi/study.sqlite"_s;
}

Cardbox::Cardbox(const QString &fileName, std::chrono::milliseconds busyTimeout)
    : d(std::make_unique<Private>(fileName, busyTimeout))
{
}

Cardbox::~Cardbox() = default;

QString Cardbox::fileName() const
{
    return d->file.fileName();
}

QString Cardbox::notice() const
{
    return d->file.notice();
}

QString Cardbox::problem() const
{
    return d->problem;
}

qsizetype Cardbox::unsaved() const
{
    return qsizetype(d->pending.size());
}

void Cardbox::setSpread(std::function<double()> spread)
{
    d->spread = std::move(spread);
}

Card Cardbox::record(const QString &list, QuizKind kind, const QString &question, bool right, const QDateTime &now)
{
    d->pending.push_back({ list, kind, question, right, now, d->spread() });
    if (d->file.isReadOnly())
        return d->withPending(list, kind, question);
    // The answers kept from before go first, in the order they were given.
    while (!d->pending.empty()) {
        try {
            const Card written = d->write(d->pending.front());
            d->pending.erase(d->pending.begin());
            if (d->pending.empty()) {
                d->problem.clear();
                return written;
            }
        } catch (const QSqlError &error) {
            d->problem = d->file.failureText(error) + u": answers are not being saved (%1 waiting)."_s.arg(
                             d->pending.size());
            break;
        }
    }
    return d->withPending(list, kind, question);
}

// The card as the file has it, moved by the answers to it not yet saved: as
// the player last left it.
std::optional<Card> Cardbox::card(const QString &list, QuizKind kind, const QString &question) const
{
    try {
        return d->movedByPending(list, kind, question, d->stored(list, kind, question));
    } catch (const QSqlError &error) {
        throw Error(d->file.failureText(error));
    }
}

std::optional<Card> Cardbox::Private::movedByPending(const QString &list, QuizKind kind, const QString &question,
                                                     std::optional<Card> card) const
{
    for (const PendingAnswer &answer : pending) {
        if (answer.list == list && answer.kind == kind && answer.question == question)
            card = Schedule::answered(card.value_or(newCard(list, kind, question)), answer.right, answer.answered,
                                      answer.spread);
    }
    return card;
}

// After an answer that is not saved: the card as the player left it, from
// the answers kept alone when the file cannot even be read.
Card Cardbox::Private::withPending(const QString &list, QuizKind kind, const QString &question)
{
    std::optional<Card> card;
    try {
        card = stored(list, kind, question);
    } catch (const QSqlError &) {
    }
    return *movedByPending(list, kind, question, card);
}

qsizetype Cardbox::size() const
{
    QSqlQuery query(d->file.database());
    if (!query.exec(u"SELECT COUNT(*) FROM cards"_s) || !query.next())
        throw Error(d->file.failureText(query.lastError()));
    return query.value(0).toLongLong();
}

std::vector<Card> Cardbox::due(const QString &list, QuizKind kind, const QDateTime &now, qsizetype limit) const
{
    // A quiz may start from every due card of a large cardbox: the list and
    // kind asked for are not read back for each.
    QSqlQuery query(d->file.database());
    query.setForwardOnly(true);
    query.prepare(u"SELECT question, box, seen, right, last_seen, due FROM cards "
                  "WHERE list = ? AND kind = ? AND due <= ? ORDER BY due LIMIT ?"_s);
    query.bindValue(0, list);
    query.bindValue(1, quizKindName(kind));
    query.bindValue(2, now.toSecsSinceEpoch());
    query.bindValue(3, limit > 0 ? qint64(limit) : qint64(-1));
    if (!query.exec())
        throw Error(d->file.failureText(query.lastError()));
    std::vector<Card> cards;
    while (query.next()) {
        Card card = newCard(list, kind, query.value(0).toString());
        card.box = query.value(1).toInt();
        card.seen = query.value(2).toInt();
        card.right = query.value(3).toInt();
        card.lastSeen = utcFromSeconds(query.value(4).toLongLong());
        card.due = utcFromSeconds(query.value(5).toLongLong());
        cards.push_back(std::move(card));
    }
    return cards;
}

std::vector<Cardbox::DueCount> Cardbox::dueCounts(const QDateTime &now) const
{
    // The local day's bounds, as the player's clock has them.
    const QDate today = now.toLocalTime().date();
    const qint64 todayEnds = QDateTime(today.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 tomorrowEnds = QDateTime(today.addDays(2), QTime(0, 0)).toSecsSinceEpoch();
    QSqlQuery query(d->file.database());
    query.setForwardOnly(true);
    query.prepare(u"SELECT list, kind, SUM(due < ?), SUM(due >= ? AND due < ?) FROM cards GROUP BY list, kind"_s);
    query.bindValue(0, todayEnds);
    query.bindValue(1, todayEnds);
    query.bindValue(2, tomorrowEnds);
    if (!query.exec())
        throw Error(d->file.failureText(query.lastError()));
    std::vector<DueCount> counts;
    while (query.next()) {
        if (const std::optional<QuizKind> kind = quizKindFromName(query.value(1).toString()))
            counts.push_back({ query.value(0).toString(), *kind, query.value(2).toLongLong(),
                               query.value(3).toLongLong() });
    }
    std::sort(counts.begin(), counts.end(), [](const DueCount &a, const DueCount &b) {
        return a.list != b.list ? a.list < b.list : a.kind < b.kind;
    });
    return counts;
}

} // namespace Raveridizi
