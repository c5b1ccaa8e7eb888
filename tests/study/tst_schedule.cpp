/*
 * Checks how an answer moves a card between boxes and sets when it is next due. Times are measured
 * from one fixed instant instead of the system clock, so delays are exact to the second and repeat
 * on each run. answered() is tested for the whole step, due() for the delay of a box alone,
 * stretched or shortened by a spread, and randomSpread() for its range.
 */
#include "schedule.h"

#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

// The Z makes it UTC, where no change to summer time can make a day differ from 86400 seconds.
const QDateTime fixedClock = QDateTime::fromString(u"2026-12-18T10:15:00Z"_s, Qt::ISODate);

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answered_data();
    void answered();
    void due_data();
    void due();
    void wholeSeconds();
    void randomSpread();
};

void TestSchedule::answered_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("newBox");
    QTest::addColumn<qint64>("delaySeconds");

    // The delay is that of the new box: moving from 0 to 1 gives 3 days, not the single day of box
    // 0.
    QTest::newRow("box 0 right") << 0 << true << 1 << qint64(3 * 86400);
    QTest::newRow("box 0 wrong stays") << 0 << false << 0 << qint64(86400);
    QTest::newRow("box 1 right") << 1 << true << 2 << qint64(7 * 86400);
    QTest::newRow("box 5 wrong back to 0") << 5 << false << 0 << qint64(86400);
    QTest::newRow("box 8 right to the last") << 8 << true << 9 << qint64(365 * 86400);
    QTest::newRow("box 9 right stays") << 9 << true << 9 << qint64(365 * 86400);
    QTest::newRow("box 9 wrong back to 0") << 9 << false << 0 << qint64(86400);
}

void TestSchedule::answered()
{
    QFETCH(int, box);
    QFETCH(bool, right);
    QFETCH(int, newBox);
    QFETCH(qint64, delaySeconds);

    Card card;
    card.question = u"AEINRST"_s;
    card.box = box;
    card.seen = 4;
    card.right = 2;
    card.lastSeen = fixedClock.addDays(-30);
    const Card after = Schedule::answered(card, right, fixedClock, 0);
    QCOMPARE(after.box, newBox);
    QCOMPARE(after.seen, 5);
    QCOMPARE(after.right, right ? 3 : 2);
    QCOMPARE(after.question, card.question);
    QCOMPARE(after.lastSeen, fixedClock);
    // QDateTime compares instants, so the check above would also pass for a local time.
    QCOMPARE(after.lastSeen.timeSpec(), Qt::UTC);
    QCOMPARE(fixedClock.secsTo(after.due), delaySeconds);
}

void TestSchedule::due_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<double>("spread");
    QTest::addColumn<qint64>("delaySeconds");

    QTest::newRow("box 0, no spread") << 0 << 0.0 << qint64(86400);
    // The spread moves the delay by up to a tenth: 86400 × 0.9 = 77760, and 86400 × 1.1 = 95040
    // for the latest.
    QTest::newRow("box 0, earliest") << 0 << -1.0 << qint64(77760);
    QTest::newRow("box 0, latest") << 0 << 1.0 << qint64(95040);
    QTest::newRow("box 3, no spread") << 3 << 0.0 << qint64(14 * 86400);
    QTest::newRow("box 9, earliest") << 9 << -1.0 << qint64(28382400);
    QTest::newRow("box 9, latest") << 9 << 1.0 << qint64(34689600);
    QTest::newRow("a spread past 1 is 1") << 0 << 3.0 << qint64(95040);
}

void TestSchedule::due()
{
    QFETCH(int, box);
    QFETCH(double, spread);
    QFETCH(qint64, delaySeconds);

    QCOMPARE(fixedClock.secsTo(Schedule::due(box, fixedClock, spread)), delaySeconds);
}

// The study file keeps seconds: what is recorded must be what is read back.
void TestSchedule::wholeSeconds()
{
    // Rounding 700 ms to the nearest second would go up, so this shows that the fraction is
    // dropped.
    const QDateTime now = fixedClock.addMSecs(700);
    const Card card = Schedule::answered(Card(), true, now, 1.0 / 3);
    QCOMPARE(card.lastSeen, fixedClock);
    QCOMPARE(card.due.time().msec(), 0);
    QCOMPARE(fixedClock.secsTo(card.due), qint64(267840)); // 3 days + a thirtieth
}

void TestSchedule::randomSpread()
{
    // Each starts at the opposite end, so the draws alone decide both.
    double lowest = 1;
    double highest = -1;
    for (int i = 0; i < 1000; ++i) {
        const double spread = Schedule::randomSpread();
        QVERIFY2(spread >= -1 && spread <= 1, QByteArray::number(spread).constData());
        lowest = std::min(lowest, spread);
        highest = std::max(highest, spread);
    }
    // Both ends are reached, not a half of the range.
    QVERIFY(lowest < -0.9);
    // If draws are even over the range, about 50 of 1000 pass each limit.
    QVERIFY(highest > 0.9);
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
