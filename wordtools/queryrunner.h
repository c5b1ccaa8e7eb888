#pragma once

// The work of the word-tools window that must not block it: reading the word
// list into an index, and every query. Each runs on a LatestWorker of its
// own (queries, list reads); their results come back as signals on the
// window's thread.
//
// A query starts when asked, on the newest index; a newer query cancels the
// one before it (the search stops at its next check, a few thousand lines
// on, and its result, should it arrive, is never delivered), so only the
// newest query's result reaches the window, and an overtaken one holds
// neither a thread nor memory. Each result holds the index it was computed
// on, which its line numbers point into. Queries asked for while the list
// loads wait for it; a newer list replaces the one being read.

#include "latestworker.h"
#include "wordquery.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Raveridizi {

class QueryRunner final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueryRunner)

public:
    using Search = std::function<std::optional<QueryResult>(const WordIndex &, const QueryRequest &,
                                                            const std::atomic_bool &)>;

    // Its end cancels what runs and waits for it to stop.
    explicit QueryRunner(QObject *parent = nullptr);

    // Reads `fileName` into a new index; the queries go on the old one until
    // it is ready. wordListLoaded() or wordListFailed() tells the outcome.
    void loadWordList(const QString &fileName);
    std::shared_ptr<const WordIndex> index() const { return m_index; }

    void start(const QueryRequest &request);
    // A query with no conditions, alphabetical, every row.
    void start(QueryMode mode, const QString &query);

    // Threads at work: queries, overtaken ones still stopping, and a list
    // being read. For tests and benchmarks.
    int activeThreads() const { return m_queries.activeThreads() + m_loads.activeThreads(); }

    // Stands in for runQuery(), for tests.
    void setSearch(Search search) { m_search = std::move(search); }

Q_SIGNALS:
    void wordListLoaded(const QString &fileName, qsizetype words);
    void wordListFailed(const QString &fileName, const QString &message);
    void finished(const Raveridizi::QueryResult &result);

private:
    void run();

    Search m_search;
    std::shared_ptr<const WordIndex> m_index;
    bool m_pending = false;
    QueryRequest m_request;
    // Last, so that they end (and wait) before the rest goes. A query
    // overtaken finishes stopping on the second thread without holding up
    // the next.
    LatestWorker m_queries{ 2 };
    LatestWorker m_loads{ 1 };
};

} // namespace Raveridizi
