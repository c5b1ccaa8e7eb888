#include "errors.h"
#include "latestworker.h"

#include <QDeadlineTimer>
#include <QTest>

#include <thread>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

constexpr int patience = 20'000;

// Waits for `done` without running the event loop, so that what a job
// posted stays undelivered meanwhile.
bool spinUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(patience);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds until cancelled (or far too long): whether it was.
bool waitForCancel(const std::atomic_bool &cancelled)
{
    return spinUntil([&] { return cancelled.load(); });
}

} // namespace

class TestLatestWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newestWins_data();
    void newestWins();
    void oneAtATime();
    void staleResultDropped_data();
    void staleResultDropped();
    void destructorWaits();
    void errorsDelivered_data();
    void errorsDelivered();

private:
    // Starts `job` on `worker`, recording into m_results and m_errors.
    void start(LatestWorker &worker, std::function<QString(const std::atomic_bool &)> job);

    QStringList m_results;
    QStringList m_errors;
};

void TestLatestWorker::start(LatestWorker &worker, std::function<QString(const std::atomic_bool &)> job)
{
    worker.start(std::move(job), this, [this](const QString &result) { m_results << result; },
                 [this](const QString &message) { m_errors << message; });
}

void TestLatestWorker::newestWins_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("two threads") << 2;
}

// A job overtaken while it runs sees its flag; one overtaken before it
// began never runs; only the newest one's result arrives, though the
// overtaken one returns one too.
void TestLatestWorker::newestWins()
{
    QFETCH(int, threads);
    m_results.clear();
    LatestWorker worker(threads);
    std::atomic_bool firstStarted = false;
    std::atomic_bool firstCancelled = false;
    std::atomic_bool skippedRan = false;
    std::atomic_bool release = false; // keeps the first going till all are started
    start(worker, [&](const std::atomic_bool &cancelled) {
        firstStarted = true;
        firstCancelled = waitForCancel(cancelled);
        spinUntil([&] { return release.load(); });
        return u"first"_s;
    });
    QVERIFY(spinUntil([&] { return firstStarted.load(); }));
    // With one thread it waits behind the first, and is overtaken there.
    if (threads == 1) {
        start(worker, [&](const std::atomic_bool &) {
            skippedRan = true;
            return u"skipped"_s;
        });
    }
    start(worker, [](const std::atomic_bool &) { return u"newest"_s; });
    release = true;
    QTRY_COMPARE_WITH_TIMEOUT(m_results, QStringList{ u"newest"_s }, patience);
    QTRY_COMPARE_WITH_TIMEOUT(worker.activeThreads(), 0, patience);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_results, QStringList{ u"newest"_s });
    QVERIFY(firstCancelled);
    QVERIFY(!skippedRan);
}

// One thread never runs two jobs at once, even jobs that ignore their flag.
void TestLatestWorker::oneAtATime()
{
    m_results.clear();
    LatestWorker worker(1);
    std::atomic_int running = 0;
    std::atomic_int most = 0;
    const auto job = [&](const std::atomic_bool &) {
        most = std::max(most.load(), ++running);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        --running;
        return u"done"_s;
    };
    start(worker, job);
    QVERIFY(spinUntil([&] { return running.load() == 1; }));
    start(worker, job);
    QTRY_COMPARE_WITH_TIMEOUT(m_results, QStringList{ u"done"_s }, patience);
    QTRY_COMPARE_WITH_TIMEOUT(worker.activeThreads(), 0, patience);
    QCOMPARE(most.load(), 1);
}

void TestLatestWorker::staleResultDropped_data()
{
    QTest::addColumn<bool>("startAnother");
    QTest::newRow("overtaken by a newer job") << true;
    QTest::newRow("cancelled") << false;
}

// A result already on its way to the owner's thread when a newer job starts
// (or the worker is cancelled) is not delivered.
void TestLatestWorker::staleResultDropped()
{
    QFETCH(bool, startAnother);
    m_results.clear();
    LatestWorker worker(2);
    start(worker, [](const std::atomic_bool &) { return u"stale"_s; });
    QVERIFY(spinUntil([&] { return worker.activeThreads() == 0; }));
    if (startAnother)
        start(worker, [](const std::atomic_bool &) { return u"newest"_s; });
    else
        worker.cancel();
    QTRY_COMPARE_WITH_TIMEOUT(worker.activeThreads(), 0, patience);
    const QStringList expected = startAnother ? QStringList{ u"newest"_s } : QStringList{};
    QTRY_COMPARE_WITH_TIMEOUT(m_results, expected, patience);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_results, expected);
}

// The worker's end cancels the job under way and returns once it stopped;
// its result is never delivered.
void TestLatestWorker::destructorWaits()
{
    m_results.clear();
    auto worker = std::make_unique<LatestWorker>(1);
    std::atomic_bool started = false;
    std::atomic_bool cancelled = false;
    std::atomic_bool ended = false;
    start(*worker, [&](const std::atomic_bool &flag) {
        started = true;
        cancelled = waitForCancel(flag);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = true;
        return u"late"_s;
    });
    QVERIFY(spinUntil([&] { return started.load(); }));
    worker.reset();
    QVERIFY(ended);
    QVERIFY(cancelled);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(m_results, QStringList());
}

void TestLatestWorker::errorsDelivered_data()
{
    QTest::addColumn<std::function<void()>>("raise");
    QTest::addColumn<QString>("message");
    QTest::newRow("ours") << std::function<void()>([] { throw Error(u"The list cannot be read."_s); })
                          << u"The list cannot be read."_s;
    QTest::newRow("nested") << std::function<void()>([] {
        try {
            throw Error(u"Connection refused."_s);
        } catch (...) {
            std::throw_with_nested(Error(u"The lookup failed."_s));
        }
    }) << u"Connection refused."_s;
    QTest::newRow("standard") << std::function<void()>([] { throw std::runtime_error("bad"); }) << u"bad"_s;
    QTest::newRow("not an exception class")
        << std::function<void()>([] { throw 42; }) << u"The work stopped on an unknown error."_s;
}

// A job that throws ends in the error callback with the message the user
// reads; the worker goes on with the next job.
void TestLatestWorker::errorsDelivered()
{
    QFETCH(std::function<void()>, raise);
    QFETCH(QString, message);
    m_results.clear();
    m_errors.clear();
    LatestWorker worker(1);
    start(worker, [raise](const std::atomic_bool &) {
        raise();
        return u"unreached"_s;
    });
    QTRY_COMPARE_WITH_TIMEOUT(m_errors, QStringList{ message }, patience);
    QCOMPARE(m_results, QStringList());
    start(worker, [](const std::atomic_bool &) { return u"next"_s; });
    QTRY_COMPARE_WITH_TIMEOUT(m_results, QStringList{ u"next"_s }, patience);
    QCOMPARE(m_errors, QStringList{ message });
}

QTEST_GUILESS_MAIN(TestLatestWorker)
#include "tst_latestworker.moc"
