#pragma once

// The player's cardbox: every question answered, for each word list and
// quiz kind, with its box and due time (schedule.h), kept in an SQLite file,
// by default $XDG_DATA_HOME/Raveridizi/study.sqlite.
//
// The file is made on first use and carries its schema version (PRAGMA
// user_version); an older file is migrated on opening. It is kept in WAL
// mode with full syncs, and every answer is one transaction, committed before
// record() returns: a crash, a kill or a power cut loses at most the answer
// being recorded. Several programs may hold the file at once: a writer waits
// for the others (busy time-out), then retries.
//
// What goes wrong is said, never hidden: a file that is not a database or
// fails its check is set aside under a new name (never overwritten) and a new
// one is started, and notice() says so; a file that cannot be written (locked
// past the time-out, read-only, a full disk) leaves the cardbox not saving:
// problem() says why, and the answers not saved are kept and written with the
// next answer that can be.

#include "quizkind.h"
#include "schedule.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Raveridizi {

class Cardbox final
{
public:
    // The schema version this program writes; older files are migrated.
    static constexpr int schemaVersion = 2;

    static QString defaultFileName();

    static constexpr std::chrono::milliseconds defaultBusyTimeout{ 5000 };

    // Opens (or makes) the file. Throws Error when it cannot be opened or made
    // at all (its folder cannot be made, a read-only file of an older version,
    // a file of a newer version). A write waits up to `busyTimeout` for
    // another program that holds the file.
    explicit Cardbox(const QString &fileName = defaultFileName(),
                     std::chrono::milliseconds busyTimeout = defaultBusyTimeout);
    ~Cardbox();
    Cardbox(const Cardbox &) = delete;
    Cardbox &operator=(const Cardbox &) = delete;

    QString fileName() const;
    // What happened on opening that the player should know ("… was damaged;
    // it was set aside as …"); empty otherwise.
    QString notice() const;
    // Why the last answers could not be saved; empty when they all were.
    QString problem() const;
    qsizetype unsaved() const;

    // Records an answer to `question` of `kind` on `list` at `now`: the card
    // moves as the schedule says, with a spread from `spread` (random by
    // default). The card as it now stands; it is stored when problem() is
    // empty afterwards.
    Card record(const QString &list, QuizKind kind, const QString &question, bool right,
                const QDateTime &now);
    void setSpread(std::function<double()> spread);

    // The card as the file has it, moved by the answers to it not yet saved
    // (unsaved()); none for a question never answered.
    std::optional<Card> card(const QString &list, QuizKind kind, const QString &question) const;
    qsizetype size() const;

    // The cards of `list` and `kind` due at `now`, the longest due first; at
    // most `limit` of them (0: all).
    std::vector<Card> due(const QString &list, QuizKind kind, const QDateTime &now, qsizetype limit = 0) const;

    // How many cards fall due by the end of today and during tomorrow (local
    // days around `now`), for each list and kind that has cards.
    struct DueCount
    {
        QString list;
        QuizKind kind = QuizKind::Anagrams;
        qsizetype today = 0;    // due now or later today
        qsizetype tomorrow = 0; // due during tomorrow
    };
    std::vector<DueCount> dueCounts(const QDateTime &now) const;

    // The cardbox as text, one card a line (see the README's "Moving a
    // cardbox"); throws InOutError when the file cannot be written.
    void exportTo(const QString &fileName) const;
    // Adds the cards of an exported file; a card already here is replaced
    // when the file's was seen later. Throws Error naming the file and line
    // of the first bad line, and adds nothing then. The number of cards added
    // or replaced.
    qsizetype importFrom(const QString &fileName);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Raveridizi
