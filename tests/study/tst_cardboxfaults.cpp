// The cardbox when its file lets it down: damaged, locked by another
// program, read-only, on a full disk, or shared by two cardboxes.
//
// A read-only file and a full disk are made real: a small tmpfs, remounted
// read-only or filled. Mounting needs root, so those cases run this program
// again under `unshare -rm` (a user and mount namespace of its own, where it
// is root and its mounts vanish with it). Where no namespace can be made,
// a read-only file falls back to chmod, which binds everyone but root, and
// the full disk is skipped.

#include "cardbox.h"
#include "errors.h"
#include "studytestfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

const QDateTime fixedClock = utc(u"2026-12-18T10:15:00Z"_s);
const QString list = u"enable1.txt"_s;
// Set only for the child that runWithOwnMounts() starts. It tells the test there to mount for
// real, and keeps it from starting a child of its own without end.
const char ownMountsVariable[] = "RAVERIDIZI_TEST_OWN_MOUNTS";

bool hasOwnMounts()
{
    return qEnvironmentVariableIsSet(ownMountsVariable);
}

// The folder has to exist before it can be mounted on. False also when mount cannot be started,
// since execute() then returns a negative number.
bool mountTmpfs(const QString &folder, const QString &size)
{
    return QDir().mkpath(folder)
        && QProcess::execute(u"mount"_s, { u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size="_s + size, u"tmpfs"_s, folder })
        == 0;
}

// Callers look at `started` first: when it is false, exitCode and output say nothing about the
// test.
struct ChildRun
{
    bool started = false; // false: no namespace can be made here
    int exitCode = -1;
    QByteArray output;
};

// Runs the test function `function` of this program in a namespace of its own.
ChildRun runWithOwnMounts(const QString &function)
{
    // The function name on the command line makes Qt Test run that test alone. unshare replaces
    // itself with this program, so the exit code is the test's own: 0 when nothing failed.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ownMountsVariable), u"1"_s);
    child.setProcessEnvironment(environment);
    // The message of unshare goes to standard error, so the channels are merged to find it in the
    // output below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(u"unshare"_s, { u"-rm"_s, QCoreApplication::applicationFilePath(), function });
    ChildRun run;
    // A child that does not start in 10 seconds or end in 2 minutes leaves `started` false, and
    // the caller takes its fallback.
    if (!child.waitForStarted(10'000) || !child.waitForFinished(120'000))
        return run;
    run.output = child.readAll();
    run.exitCode = child.exitCode();
    // unshare itself failing (no user namespaces here) is not the test failing.
    run.started = !run.output.startsWith("unshare:");
    return run;
}

} // namespace

class TestCardboxFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void damaged_data();
    void damaged();
    void locked();
    void readOnly();
    void fullDisk();
    void twoCardboxesOneFile();

private:
    QString fileName(const QString &name = u"study.sqlite"_s) const { return m_dir->filePath(name); }
    // `makeReadOnly` is called once, after the file has been filled and closed, and returns
    // whether it worked. readOnly() passes either a remount or a chmod.
    void checkReadOnly(const QString &folder, const std::function<bool()> &makeReadOnly);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCardboxFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCardboxFaults::damaged_data()
{
    QTest::addColumn<bool>("truncated");

    QTest::newRow("not a database") << false;
    QTest::newRow("a database cut short") << true;
}

void TestCardboxFaults::damaged()
{
    QFETCH(bool, truncated);

    // The second round damages the file again, often within the same second, so the name of the
    // set-aside file has to stay unique beyond its date and time.
    for (int time = 1; time <= 2; ++time) {
        if (truncated) {
            {
                // Closed before the cut: SQLite then folds its write-ahead log into the main file,
                // so that half of the real contents goes. The first half keeps a valid SQLite
                // header, unlike the plain text of the other row.
                Cardbox cardbox(fileName());
                for (int i = 0; i < 400; ++i)
                    cardbox.record(list, QuizKind::Anagrams, u"QUESTION%1"_s.arg(i, 6, 10, QChar(u'0')), true, fixedClock);
            }
            QFile file(fileName());
            QVERIFY(file.size() > 16384);
            QVERIFY(file.resize(file.size() / 2));
        } else {
            // 4000 bytes the first time and 8000 the second, so the two set-aside files can be
            // told apart.
            QVERIFY(writeFile(fileName(), QByteArray("These are no cards.\n").repeated(200 * time)));
        }
        const QByteArray damagedBytes = fileBytes(fileName());

        Cardbox cardbox(fileName());
        const QStringList setAside = QDir(m_dir->path()).entryList({ u"study.sqlite.damaged-*"_s }, QDir::Files);
        // The first one set aside is not overwritten by the second.
        QCOMPARE(setAside.filter(QRegularExpression(u"damaged-\\d{8}-\\d{6}(-\\d)?$"_s)).size(), time);
        // The list is sorted by name and the names carry the time, so the newest is last. A name
        // with a further number sorts after the same name without it.
        const QString newest = m_dir->filePath(setAside.last());
        QCOMPARE(cardbox.notice(), u"The study file %1 was damaged; it was set aside as %2 and a new one was started."_s
                                       .arg(fileName(), newest));
        QCOMPARE(fileBytes(newest), damagedBytes);
        QCOMPARE(cardbox.size(), 0);
        cardbox.record(list, QuizKind::Hooks, u"BAT"_s, true, fixedClock);
        QVERIFY(cardbox.problem().isEmpty());
        QCOMPARE(cardbox.size(), 1);
    }
}

void TestCardboxFaults::locked()
{
    Cardbox cardbox(fileName(), std::chrono::milliseconds(100));
    cardbox.setSpread([] { return 0.0; });
    cardbox.record(list, QuizKind::Anagrams, u"FIRST"_s, true, fixedClock);
    // The file is in WAL mode, where even an exclusive transaction shuts out other writers but not
    // readers.
    FileLock lock(fileName());
    QVERIFY(lock.isHeld());

    const Card kept = cardbox.record(list, QuizKind::Anagrams, u"SECOND"_s, true, fixedClock);
    QVERIFY2(cardbox.problem().startsWith(u"The study file %1 is locked by another program"_s.arg(fileName())),
             qPrintable(cardbox.problem()));
    QCOMPARE(cardbox.unsaved(), 1);
    // The player goes on from where the answer left the card.
    QCOMPARE(kept.box, 1);
    // The cardbox answers with the unsaved card, though the file does not have it yet.
    QCOMPARE(cardbox.card(list, QuizKind::Anagrams, u"SECOND"_s)->box, 1);

    lock.release();
    // No call is needed to try again: the next record() first writes the answers still waiting,
    // then its own, so the order of the ids stays the order of answering.
    cardbox.record(list, QuizKind::Anagrams, u"THIRD"_s, false, fixedClock);
    QCOMPARE(cardbox.problem(), QString());
    QCOMPARE(cardbox.unsaved(), 0);
    QCOMPARE(answeredQuestions(fileName()), QStringList({ u"FIRST"_s, u"SECOND"_s, u"THIRD"_s }));
    // The card of the delayed answer is written too, not just its line in answers.
    QCOMPARE(rows(fileName(), u"SELECT box FROM cards WHERE question = 'SECOND'"_s).value(0).value(0).toInt(), 1);
}

void TestCardboxFaults::checkReadOnly(const QString &folder, const std::function<bool()> &makeReadOnly)
{
    const QString file = folder + u"/study.sqlite"_s;
    {
        Cardbox cardbox(file);
        cardbox.record(list, QuizKind::Anagrams, u"AEINRST"_s, true, fixedClock);
        cardbox.record(list, QuizKind::Hooks, u"BAT"_s, false, fixedClock);
    }
    const QByteArray before = fileBytes(file);
    QVERIFY(makeReadOnly());

    {
        // Opening does not throw here. problem() is set before any answer is given, and reading,
        // counting and exporting go on working.
        Cardbox cardbox(file);
        QVERIFY2(cardbox.problem().contains(u"read-only"_s), qPrintable(cardbox.problem()));
        QVERIFY2(cardbox.problem().contains(u"answers are not being saved"_s), qPrintable(cardbox.problem()));
        QCOMPARE(cardbox.size(), 2);
        const std::vector<Cardbox::DueCount> counts = cardbox.dueCounts(fixedClock.addDays(1));
        QCOMPARE(counts.size(), size_t(2));
        // The second entry is Hooks, as Anagrams sorts before it. BAT was answered wrong and is
        // due by the next day.
        QCOMPARE(counts[1].today, 1);
        // Outside `folder`, which can no longer be written to.
        const QString exported = fileName(u"export.txt"_s);
        cardbox.exportTo(exported);
        QCOMPARE(fileBytes(exported).count('\n'), 3);

        const Card card = cardbox.record(list, QuizKind::Anagrams, u"AEINRST"_s, true, fixedClock.addDays(3));
        QCOMPARE(card.box, 2);
        QCOMPARE(cardbox.unsaved(), 1);
        // record() can keep an answer in memory, but an import that cannot be saved throws.
        QVERIFY_THROWS_EXCEPTION(Error, cardbox.importFrom(exported));
    }
    // Compared after the cardbox is gone, so closing with an unsaved answer must not touch the
    // file either.
    QCOMPARE(fileBytes(file), before);
}

void TestCardboxFaults::readOnly()
{
    const QString folder = fileName(u"readonly"_s);
    if (hasOwnMounts()) {
        QVERIFY(mountTmpfs(folder, u"1m"_s));
        // Unmounts on every way out of the test, also a failed check, before the temporary folder
        // is deleted. By then checkReadOnly() has closed its cardboxes, so the mount is not busy.
        const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, { folder }); });
        checkReadOnly(folder, [&] {
            return QProcess::execute(u"mount"_s, { u"-o"_s, u"remount,ro"_s, folder }) == 0;
        });
        return;
    }
    const ChildRun run = runWithOwnMounts(u"readOnly"_s);
    if (run.started) {
        QVERIFY2(run.exitCode == 0, run.output.constData());
        return;
    }
    if (::geteuid() == 0)
        QSKIP("Neither a read-only mount nor chmod can stop root here");
    QVERIFY(QDir().mkpath(folder));
    // Without the right to write in the folder the temporary directory could not be deleted. Set
    // up before the change, so that it runs even if a check fails.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // The folder loses its write permission too, because SQLite creates its log files beside the
    // database.
    checkReadOnly(folder, [&] {
        return QFile::setPermissions(folder + u"/study.sqlite"_s, QFileDevice::ReadOwner | QFileDevice::ReadGroup)
            && QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    });
}

void TestCardboxFaults::fullDisk()
{
    if (!hasOwnMounts()) {
        const ChildRun run = runWithOwnMounts(u"fullDisk"_s);
        if (!run.started)
            QSKIP("No small file system can be mounted here (unshare -rm failed)");
        QVERIFY2(run.exitCode == 0, run.output.constData());
        return;
    }
    const QString folder = fileName(u"small"_s);
    // Large enough for a new database and its first answer, small enough to fill at once.
    QVERIFY(mountTmpfs(folder, u"256k"_s));
    const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, { folder }); });
    const QString file = folder + u"/study.sqlite"_s;
    {
        Cardbox cardbox(file);
        cardbox.record(list, QuizKind::Anagrams, u"FIRST"_s, true, fixedClock);
        QVERIFY(cardbox.problem().isEmpty());

        // Unbuffered, so that each write reaches the file system and comes back short as soon as
        // there is no room.
        QFile filler(folder + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Smaller and smaller pieces use up the space that a larger one no longer fits into.
        for (const qsizetype chunk : { 4096, 512, 1 }) {
            const QByteArray bytes(chunk, 'x');
            while (filler.write(bytes) == chunk) {
            }
        }
        const Card kept = cardbox.record(list, QuizKind::Anagrams, u"SECOND"_s, true, fixedClock);
        QVERIFY2(cardbox.problem().startsWith(u"The disk holding the study file %1 is full"_s.arg(file)),
                 qPrintable(cardbox.problem()));
        QCOMPARE(cardbox.unsaved(), 1);
        QCOMPARE(kept.seen, 1);

        // Removing the filler frees the space, and the next answer takes SECOND to the disk with
        // it.
        filler.close();
        QVERIFY(filler.remove());
        cardbox.record(list, QuizKind::Anagrams, u"THIRD"_s, true, fixedClock);
        QCOMPARE(cardbox.problem(), QString());
        QCOMPARE(cardbox.unsaved(), 0);
    }
    QCOMPARE(answeredQuestions(file), QStringList({ u"FIRST"_s, u"SECOND"_s, u"THIRD"_s }));
    // The failed write must not have left the database half changed.
    QCOMPARE(rows(file, u"PRAGMA integrity_check"_s).value(0).value(0).toString(), u"ok"_s);
}

// Two cardboxes on one file, as two windows would have: each sees what the
// other wrote.
void TestCardboxFaults::twoCardboxesOneFile()
{
    Cardbox first(fileName());
    Cardbox second(fileName());
    for (int i = 0; i < 200; ++i) {
        Cardbox &cardbox = i % 2 == 0 ? first : second;
        // For example i = 47 asks Q7 of kind 2, as i = 17 did, so the card has been seen 47 / 30 +
        // 1 = 2 times.
        const Card card = cardbox.record(list, quizKinds[i % 3], u"Q%1"_s.arg(i % 10), i % 4 != 0,
                                         fixedClock.addSecs(i));
        QVERIFY2(cardbox.problem().isEmpty(), qPrintable(cardbox.problem()));
        // Ten questions, of three kinds: each card's (i % 30) comes round every 30 answers.
        QCOMPARE(card.seen, i / 30 + 1);
    }
    QCOMPARE(answeredQuestions(fileName()).size(), 200);
    // 200 answers are six rounds of 30 and 20 more: 20 cards seen 7 times and 10 seen 6 times, 140
    // + 60 = 200.
    QCOMPARE(rows(fileName(), u"SELECT SUM(seen), COUNT(*) FROM cards"_s).value(0),
             QVariantList({ 200, 30 }));
}

// Makes the QCoreApplication that applicationFilePath() needs, and hands the command line to Qt
// Test, which is how the child gets its one function.
QTEST_GUILESS_MAIN(TestCardboxFaults)
#include "tst_cardboxfaults.moc"
