#include "latestworker.h"

#include "errors.h"

using namespace Qt::StringLiterals;

namespace Raveridizi {

LatestWorker::LatestWorker(int threads)
    : m_latest(std::make_shared<quint64>(0))
{
    m_pool.setMaxThreadCount(threads);
}

LatestWorker::~LatestWorker()
{
    cancel();
    // Jobs not begun are dropped; the one under way sees its flag and stops.
    m_pool.clear();
    m_pool.waitForDone();
}

void LatestWorker::cancel()
{
    ++*m_latest;
    if (m_cancelled)
        *m_cancelled = true;
}

LatestWorker::Ticket LatestWorker::next()
{
    cancel();
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    return { m_cancelled, m_latest, *m_latest };
}

QString LatestWorker::errorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return innermostMessage(exception);
    } catch (...) {
        return u"The work stopped on an unknown error."_s;
    }
}

} // namespace Raveridizi
