#pragma once

// The inside of a Cardbox (cardbox.h), shared by its files: the study file,
// the statements an answer needs, prepared once, and the answers not yet
// saved.

#include "cardbox.h"
#include "card.h"
#include "studyfile.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace Raveridizi {

struct PendingAnswer
{
    QString list;
    QuizKind kind = QuizKind::Anagrams;
    QString question;
    bool right = false;
    QDateTime answered;
    double spread = 0; // drawn when answered, so that writing it later moves the card the same way
};

class Cardbox::Private
{
public:
    Private(const QString &fileName, std::chrono::milliseconds busyTimeout);

    // The card as the file has it.
    std::optional<Card> stored(const QString &list, QuizKind kind, const QString &question);
    // Writes `answer` and its card in one transaction; throws the QSqlError
    // that stopped it, after rolling back.
    Card write(const PendingAnswer &answer);
    // `card` moved by the answers to it not yet saved.
    std::optional<Card> movedByPending(const QString &list, QuizKind kind, const QString &question,
                                       std::optional<Card> card) const;
    Card withPending(const QString &list, QuizKind kind, const QString &question);
    // Runs `sql` on its own; throws its QSqlError.
    void exec(const QString &sql);

    StudyFile file; // first: its connection outlives the statements below
    std::optional<QSqlQuery> selectCard;
    std::optional<QSqlQuery> upsertCard;
    std::optional<QSqlQuery> insertAnswer;
    std::function<double()> spread;
    std::vector<PendingAnswer> pending;
    QString problem;
};

// A card from a row of `query` holding list, kind, question, box, seen,
// right, last_seen and due, in that order; none for a kind this program does
// not know.
std::optional<Card> cardFromRow(const QSqlQuery &query);

} // namespace Raveridizi
