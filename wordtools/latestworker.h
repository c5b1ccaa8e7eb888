#pragma once

// How the word-tools window runs work off its own thread and keeps only the
// newest answer. The owner starts a job; the job runs on one of the worker's
// threads with a cancel flag of its own, which the next start() (or cancel())
// sets, so an overtaken job stops at its next look at the flag, and one that
// had not begun never begins. What the job returns, or the message of what it
// threw, comes back on the context object's thread, and only while no other
// job was started since: a stale result is never delivered. The worker's end
// cancels its jobs and waits for them.

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Raveridizi {

class LatestWorker final
{
    Q_DISABLE_COPY_MOVE(LatestWorker)

public:
    // At most `threads` jobs run at once. One runs them one after another,
    // for a library not made for threads; more let overtaken jobs finish
    // stopping while the newest one runs.
    explicit LatestWorker(int threads);
    ~LatestWorker();

    // Runs job(cancelled) on a worker thread, then, on `context`'s thread,
    // onResult(what it returned) or onError(the message of what it threw),
    // unless a job was started or cancel() called since. Called on
    // `context`'s thread; `context` outlives the worker.
    template <typename Job, typename OnResult, typename OnError>
    void start(Job job, QObject *context, OnResult onResult, OnError onError);

    // Cancels the newest job: nothing is delivered until the next start().
    void cancel();

    // Jobs running: the newest and overtaken ones still stopping.
    int activeThreads() const { return m_pool.activeThreadCount(); }

private:
    // What a job needs to know whether it is still the newest.
    struct Ticket
    {
        std::shared_ptr<std::atomic_bool> cancelled;
        std::shared_ptr<const quint64> latest; // read on the owner's thread only
        quint64 generation = 0;
        bool isLatest() const { return *latest == generation; }
    };

    Ticket next();
    // An exception's message as the user reads it.
    static QString errorMessage(std::exception_ptr error);

    QThreadPool m_pool;
    std::shared_ptr<quint64> m_latest;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

template <typename Job, typename OnResult, typename OnError>
void LatestWorker::start(Job job, QObject *context, OnResult onResult, OnError onError)
{
    using Result = std::invoke_result_t<Job &, const std::atomic_bool &>;
    m_pool.start([ticket = next(), job = std::move(job), context, onResult = std::move(onResult),
                  onError = std::move(onError)]() mutable {
        if (*ticket.cancelled)
            return;
        std::optional<Result> result;
        QString error;
        try {
            result.emplace(job(*ticket.cancelled));
        } catch (...) {
            error = errorMessage(std::current_exception());
        }
        if (*ticket.cancelled)
            return;
        QMetaObject::invokeMethod(context, [ticket, result = std::move(result), error, onResult, onError] {
            if (!ticket.isLatest())
                return;
            if (result)
                onResult(*result);
            else
                onError(error);
        }, Qt::QueuedConnection);
    });
}

} // namespace Raveridizi
