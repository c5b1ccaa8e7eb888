#include "queryrunner.h"

namespace Raveridizi {

QueryRunner::QueryRunner(QObject *parent)
    : QObject(parent)
    , m_search(&runQuery)
{
}

void QueryRunner::loadWordList(const QString &fileName)
{
    m_loads.start(
        [fileName](const std::atomic_bool &) { return std::make_shared<const WordIndex>(fileName); }, this,
        [this, fileName](const std::shared_ptr<const WordIndex> &index) {
            m_index = index;
            Q_EMIT wordListLoaded(fileName, index->size());
            if (m_pending || !m_request.text.isEmpty())
                run();
        },
        [this, fileName](const QString &message) { Q_EMIT wordListFailed(fileName, message); });
}

void QueryRunner::start(QueryMode mode, const QString &query)
{
    QueryRequest request;
    request.mode = mode;
    request.text = query;
    start(request);
}

void QueryRunner::start(const QueryRequest &request)
{
    m_request = request;
    if (!m_index) {
        m_queries.cancel();
        m_pending = true;
        return;
    }
    run();
}

void QueryRunner::run()
{
    m_pending = false;
    m_queries.start(
        [index = m_index, search = m_search, request = m_request](const std::atomic_bool &cancelled) {
            std::optional<QueryResult> result = search(*index, request, cancelled);
            if (result)
                result->index = index;
            return result;
        },
        this,
        [this](const std::optional<QueryResult> &result) {
            if (result)
                Q_EMIT finished(*result);
        },
        // The query cannot be read: the window says why.
        [this, index = m_index, request = m_request](const QString &message) {
            QueryResult result;
            result.request = request;
            result.index = index;
            result.error = message;
            Q_EMIT finished(result);
        });
}

} // namespace Raveridizi
