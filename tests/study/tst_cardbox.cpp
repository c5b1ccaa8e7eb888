/*
 * Runs a Cardbox on real SQLite files in a temporary folder and checks what it answers, what it
 * leaves on the disk and what it refuses. Cards get in through record(), through an import file
 * that a test writes, or from an old study file. Results are read back through the cardbox, and
 * where the file itself matters through rows() or fileBytes(), which go round it. Tests share no
 * cards, since init() makes a new folder before each run. The times are written out in the tests,
 * and main() sets the time zone before any test runs, as the day counts depend on it.
 */
#include "cardbox.h"
#include "errors.h"
#include "studytestfiles.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

// The Z makes this UTC whatever the zone, which matters because it is built before main() sets TZ.
// Passing it to record() instead of the real time lets the tests expect exact dates.
const QDateTime fixedClock = utc(u"2026-12-18T10:15:00Z"_s);
const QByteArray header = "# Raveridizi cardbox 1\n";

// One line of an export.
QByteArray cardLine(const char *question, int box, const char *lastSeen, const char *due, const char *list = "enable1.txt",
                    const char *kind = "anagrams")
{
    // The eight fields go in the order the importer reads them: list, kind, question, box, times
    // seen, times right, last seen, due. Seen and right are fixed at 3 and 2, a pair that passes
    // the check that right is not above seen.
    return QByteArray(list) + '\t' + kind + '\t' + question + '\t' + QByteArray::number(box) + "\t3\t2\t" + lastSeen
        + '\t' + due + '\n';
}

} // namespace

class TestCardbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before each test function, and again before each row of a function that
    // has data. A slot named like a test with _data added supplies that test's rows.
    void init();
    void defaultFile();
    void recordAndReadBack();
    void due_data();
    void due();
    void dueCounts();
    void migrationFromVersion1();
    void newerVersionUntouched();
    void exportImportRoundTrip();
    void importReplacesOnlyLater_data();
    void importReplacesOnlyLater();
    void badImportLine_data();
    void badImportLine();

private:
    // Only makes the path, not the file. It needs the folder of init(), so it works inside a test
    // and not before.
    QString fileName(const QString &name = u"study.sqlite"_s) const { return m_dir->filePath(name); }
    // A cardbox of the cards `lines` of an export give.
    void importLines(Cardbox &cardbox, const QByteArray &lines);

    // Deletes its folder when replaced or destroyed. Cardboxes are locals of the tests, so they
    // have closed their files by then.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCardbox::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Importing lets a test choose the box and the due time of a card directly, where record() would
// work them out. `lines` holds cards only, since the header is put in front here.
void TestCardbox::importLines(Cardbox &cardbox, const QByteArray &lines)
{
    const QString exported = fileName(u"import.txt"_s);
    QVERIFY(writeFile(exported, header + lines));
    cardbox.importFrom(exported);
}

void TestCardbox::defaultFile()
{
    // Moves the user's data folder into the temporary one, so that the Cardbox without a file name
    // below cannot open the real study file. It has to come before the default name is asked for.
    // It stays set for the rest of the run, which does no harm as the other tests name their
    // files.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    QCOMPARE(Cardbox::defaultFileName(), m_dir->filePath(u"Raveridizi/study.sqlite"_s));
    {
        Cardbox cardbox;
        QCOMPARE(cardbox.size(), 0);
    }
    // Its folder is made on first use.
    QVERIFY(QFileInfo(m_dir->filePath(u"Raveridizi/study.sqlite"_s)).isFile());
}

void TestCardbox::recordAndReadBack()
{
    QList<Card> recorded;
    {
        Cardbox cardbox(fileName());
        // Replaces the spread of the due times by a constant, without which the due time below
        // could not be foretold. A spread of 0.5 lengthens the interval by 5 percent.
        cardbox.setSpread([] { return 0.5; });
        cardbox.record(u"enable1.txt"_s, QuizKind::Anagrams, u"AEINRST"_s, true, fixedClock);
        // The result of the first answer is not kept, because this second one moves the same card
        // on. Two right answers take a new card from box 1 to box 2.
        recorded << cardbox.record(u"enable1.txt"_s, QuizKind::Anagrams, u"AEINRST"_s, true, fixedClock.addSecs(60));
        // The same word in another kind is a card of its own: this wrong answer puts the Hooks
        // card in box 0 and leaves the Anagrams card in box 2. So four answers make three cards.
        recorded << cardbox.record(u"enable1.txt"_s, QuizKind::Hooks, u"AEINRST"_s, false, fixedClock.addSecs(120));
        recorded << cardbox.record(u"caf\u00e9.txt"_s, QuizKind::ValidOrNot, u"CAF\u00c9"_s, true, fixedClock);
        QVERIFY(cardbox.problem().isEmpty());
        QCOMPARE(cardbox.unsaved(), 0);
    }
    QCOMPARE(recorded[0].box, 2);
    QCOMPARE(recorded[0].seen, 2);
    QCOMPARE(recorded[0].right, 2);
    QCOMPARE(recorded[0].lastSeen, fixedClock.addSecs(60));
    // Box 2 waits 7 days: 604800 s times 1.05 is 635040 s, or 7 days 8 h 24 min. Counted from the
    // second answer at 10:16:00 on the 18th, the card is due on the 25th at 18:40:00 UTC.
    QCOMPARE(recorded[0].due, fixedClock.addSecs(60).addSecs(qint64(7 * 86400 * 1.05)));
    QCOMPARE(recorded[1].box, 0);

    // The first cardbox is closed by now, so what this one knows can only come from the file.
    Cardbox reopened(fileName());
    QCOMPARE(reopened.size(), 3);
    for (const Card &card : recorded) {
        const std::optional<Card> read = reopened.card(card.list, card.kind, card.question);
        QVERIFY(read);
        QCOMPARE(read->box, card.box);
        QCOMPARE(read->seen, card.seen);
        QCOMPARE(read->right, card.right);
        QCOMPARE(read->lastSeen, card.lastSeen);
        QCOMPARE(read->due, card.due);
    }
    QVERIFY(!reopened.card(u"enable1.txt"_s, QuizKind::ValidOrNot, u"AEINRST"_s));
    // Every answer is kept, the first answer to a card too.
    QCOMPARE(answeredQuestions(fileName()),
             QStringList({ u"AEINRST"_s, u"AEINRST"_s, u"AEINRST"_s, u"CAF\u00c9"_s }));
    // SQLite keeps WAL mode in the database file, so a separate connection reports what the
    // cardbox set.
    QCOMPARE(rows(fileName(), u"PRAGMA journal_mode"_s).value(0).value(0).toString(), u"wal"_s);
}

void TestCardbox::due_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("questions");

    // A limit of 0 means no limit: all three cards come back.
    QTest::newRow("all, the longest due first") << utc(u"2026-12-20T00:00:00Z"_s) << qsizetype(0)
                                                 << QStringList{ u"OLDEST"_s, u"MIDDLE"_s, u"NEWEST"_s };
    QTest::newRow("a limit keeps the longest due") << utc(u"2026-12-20T00:00:00Z"_s) << qsizetype(2)
                                                   << QStringList{ u"OLDEST"_s, u"MIDDLE"_s };
    // MIDDLE is due at exactly this time and counts as due, so the comparison includes equality.
    // NEWEST, due twelve hours later, stays out.
    QTest::newRow("due at the very second") << utc(u"2026-12-18T12:00:00Z"_s) << qsizetype(0)
                                            << QStringList{ u"OLDEST"_s, u"MIDDLE"_s };
    // The two cards of the other kind and the other list were due on the 2nd, so this row would
    // also fail if due() let them through.
    QTest::newRow("none due yet") << utc(u"2026-12-17T00:00:00Z"_s) << qsizetype(0) << QStringList();
}

void TestCardbox::due()
{
    QFETCH(QDateTime, now);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, questions);

    Cardbox cardbox(fileName());
    // The lines are deliberately in no useful order. By due time the order is OLDEST, MIDDLE,
    // NEWEST, while by last seen it would be OLDEST, NEWEST, MIDDLE and by box MIDDLE, NEWEST,
    // OLDEST, so only sorting by due time passes.
    importLines(cardbox, cardLine("NEWEST", 1, "2026-12-15T00:00:00Z", "2026-12-19T00:00:00Z")
                             + cardLine("OLDEST", 2, "2026-12-10T00:00:00Z", "2026-12-17T12:00:00Z")
                             + cardLine("MIDDLE", 0, "2026-12-17T12:00:00Z", "2026-12-18T12:00:00Z")
                             // Other kinds and lists are not asked for.
                             + cardLine("OLDEST", 2, "2026-12-01T00:00:00Z", "2026-12-02T00:00:00Z",
                                        "enable1.txt", "hooks")
                             + cardLine("OLDEST", 2, "2026-12-01T00:00:00Z", "2026-12-02T00:00:00Z", "other.txt"));
    QStringList found;
    for (const Card &card : cardbox.due(u"enable1.txt"_s, QuizKind::Anagrams, now, limit)) {
        QCOMPARE(card.list, u"enable1.txt"_s);
        QCOMPARE(card.kind, QuizKind::Anagrams);
        found << card.question;
    }
    QCOMPARE(found, questions);
}

// The test runs at UTC+3 (main() below): the local day of 20:30 UTC on the
// 18th ends at 21:00 UTC.
void TestCardbox::dueCounts()
{
    Cardbox cardbox(fileName());
    QVERIFY(cardbox.dueCounts(fixedClock).empty());
    importLines(cardbox, cardLine("OVERDUE", 0, "2026-12-01T00:00:00Z", "2026-12-02T00:00:00Z")
                             + cardLine("LATETODAY", 0, "2026-12-01T00:00:00Z", "2026-12-18T20:59:59Z")
                             + cardLine("MIDNIGHT", 0, "2026-12-01T00:00:00Z", "2026-12-18T21:00:00Z")
                             + cardLine("LATETOMORROW", 0, "2026-12-01T00:00:00Z", "2026-12-19T20:59:59Z")
                             + cardLine("AFTER", 0, "2026-12-01T00:00:00Z", "2026-12-19T21:00:00Z")
                             + cardLine("HOOK", 0, "2026-12-01T00:00:00Z", "2026-12-19T00:00:00Z", "enable1.txt",
                                        "hooks")
                             + cardLine("LATER", 0, "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z", "a.txt",
                                        "valid"));
    // It is 23:30 on the 18th locally. Today takes everything due before 21:00:00 UTC, overdue
    // cards included: OVERDUE and LATETODAY. Tomorrow takes the next 24 hours from that second on:
    // MIDNIGHT and LATETOMORROW. AFTER falls in neither.
    const std::vector<Cardbox::DueCount> counts = cardbox.dueCounts(utc(u"2026-12-18T20:30:00Z"_s));
    // One entry for each list and kind that has cards, ordered by list and then kind. The a.txt
    // entry is there although its card is due in neither day, so a caller must expect zeros.
    QCOMPARE(counts.size(), size_t(3));
    QCOMPARE(counts[0].list, u"a.txt"_s);
    QCOMPARE(counts[0].today + counts[0].tomorrow, 0);
    QCOMPARE(counts[1].kind, QuizKind::Anagrams);
    QCOMPARE(counts[1].today, 2);
    QCOMPARE(counts[1].tomorrow, 2);
    QCOMPARE(counts[2].kind, QuizKind::Hooks);
    QCOMPARE(counts[2].today, 0);
    QCOMPARE(counts[2].tomorrow, 1);
    // Half an hour later it is the 19th locally.
    const std::vector<Cardbox::DueCount> later = cardbox.dueCounts(utc(u"2026-12-18T21:30:00Z"_s));
    // Now the local time is 00:30 on the 19th, so the day ends at 21:00 UTC on the 19th. Both
    // cards of tomorrow have joined today, making 4, and AFTER is the one left for tomorrow.
    QCOMPARE(later[1].today, 4);
    QCOMPARE(later[1].tomorrow, 1);
}

void TestCardbox::migrationFromVersion1()
{
    // Works on a copy, because opening the file upgrades it in place. The copy takes over the
    // permissions of the original, which may be read-only in a source tree, so writing is allowed
    // explicitly.
    QVERIFY(QFile::copy(QStringLiteral(STUDY_DATA "/study-v1.sqlite"), fileName()));
    QVERIFY(QFile::setPermissions(fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        Cardbox cardbox(fileName());
        QVERIFY(cardbox.problem().isEmpty());
        QCOMPARE(cardbox.size(), 3);
        const std::optional<Card> bat = cardbox.card(u"enable1.txt"_s, QuizKind::Hooks, u"BAT"_s);
        QVERIFY(bat);
        QCOMPARE(bat->box, 1);
        QCOMPARE(bat->seen, 2);
        QCOMPARE(bat->right, 1);
        QCOMPARE(bat->lastSeen, utc(u"2026-12-01T09:00:00Z"_s));
        QCOMPARE(bat->due, utc(u"2026-12-04T09:00:00Z"_s));
        const std::vector<Card> due = cardbox.due(u"words.txt"_s, QuizKind::ValidOrNot, fixedClock);
        QCOMPARE(due.size(), size_t(1));
        QCOMPARE(due[0].question, u"QI"_s);

        cardbox.setSpread([] { return 0.0; });
        const Card answered = cardbox.record(u"enable1.txt"_s, QuizKind::Hooks, u"BAT"_s, true, fixedClock);
        QVERIFY(cardbox.problem().isEmpty());
        QCOMPARE(answered.box, 2);
        QCOMPARE(answered.seen, 3);
    }
    QCOMPARE(rows(fileName(), u"PRAGMA user_version"_s).value(0).value(0).toInt(), Cardbox::schemaVersion);
    // The upgraded cards bring no answers with them: BAT has been seen three times, yet the table
    // holds just the answer recorded above.
    QCOMPARE(answeredQuestions(fileName()), QStringList{ u"BAT"_s });
    // SQLite leaves sql NULL for the indexes it makes itself for keys, so this counts only an
    // index created by a statement.
    QCOMPARE(rows(fileName(), u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'cards' "
                              "AND sql IS NOT NULL"_s).size(),
             1);
}

void TestCardbox::newerVersionUntouched()
{
    {
        // The braces end the life of the database and query objects before removeDatabase(), which
        // otherwise warns that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"newer"_s);
        database.setDatabaseName(fileName());
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(u"CREATE TABLE cards(anything)"_s));
        QVERIFY(query.exec(u"PRAGMA user_version = 3"_s));
        database.close();
    }
    QSqlDatabase::removeDatabase(u"newer"_s);
    const QByteArray before = fileBytes(fileName());
    try {
        Cardbox cardbox(fileName());
        QFAIL("A file of a newer version was opened");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(u"newer version"_s), qPrintable(error.message()));
        QVERIFY(error.message().contains(fileName()));
    }
    // Refusing must leave no trace: the same bytes, and no journal or set-aside copy beside the
    // file.
    QCOMPARE(fileBytes(fileName()), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{ u"study.sqlite"_s });
}

void TestCardbox::exportImportRoundTrip()
{
    const QString exported = fileName(u"cards.txt"_s);
    {
        Cardbox cardbox(fileName());
        cardbox.record(u"enable1.txt"_s, QuizKind::Anagrams, u"AEINRST"_s, true, fixedClock);
        cardbox.record(u"enable1.txt"_s, QuizKind::Hooks, u"BAT"_s, false, fixedClock.addSecs(5));
        cardbox.record(u"caf\u00e9.txt"_s, QuizKind::ValidOrNot, u"CAF\u00c9"_s, true, fixedClock);
        cardbox.record(u"caf\u00e9.txt"_s, QuizKind::ValidOrNot, u"CAF\u00c9"_s, true, fixedClock.addDays(4));
        cardbox.exportTo(exported);
    }
    const QByteArray text = fileBytes(exported);
    // The export is sorted, since café.txt comes first though it was answered after enable1.txt.
    // The check stops before the due time because no spread is set here. The last seen time is
    // fixedClock plus 4 days.
    QVERIFY2(text.startsWith(header + "caf\xc3\xa9.txt\tvalid\tCAF\xc3\x89\t2\t2\t2\t2026-12-22T10:15:00Z\t"),
             text.constData());
    // The header and three cards, as the two answers to CAFÉ share a line.
    QCOMPARE(text.count('\n'), 4);

    Cardbox fresh(fileName(u"fresh.sqlite"_s));
    QCOMPARE(fresh.importFrom(exported), 3);
    QCOMPARE(fresh.size(), 3);
    const QString again = fileName(u"again.txt"_s);
    fresh.exportTo(again);
    // Byte for byte equality shows that no field is lost or rounded on the way through the file
    // and the second database.
    QCOMPARE(fileBytes(again), text);
    // Nothing newer the second time.
    QCOMPARE(fresh.importFrom(exported), 0);
}

void TestCardbox::importReplacesOnlyLater_data()
{
    QTest::addColumn<QByteArray>("fileLastSeen");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("box");

    // The card recorded at 10:15:00 is in box 1 and the one in the file in box 5, so the box tells
    // which of them won. A tie keeps the recorded card.
    QTest::newRow("seen later: replaced") << QByteArray("2026-12-18T10:15:01Z") << 1 << 5;
    QTest::newRow("seen at the same time: kept") << QByteArray("2026-12-18T10:15:00Z") << 0 << 1;
    QTest::newRow("seen earlier: kept") << QByteArray("2026-12-01T00:00:00Z") << 0 << 1;
}

void TestCardbox::importReplacesOnlyLater()
{
    QFETCH(QByteArray, fileLastSeen);
    QFETCH(int, changed);
    QFETCH(int, box);

    Cardbox cardbox(fileName());
    cardbox.record(u"enable1.txt"_s, QuizKind::Anagrams, u"AEINRST"_s, true, fixedClock);
    const QString exported = fileName(u"cards.txt"_s);
    // The blank line and the note are skipped. NEW has no card to compete with, so it is imported
    // in each row, hence changed + 1 below.
    QVERIFY(writeFile(exported, header + cardLine("AEINRST", 5, fileLastSeen.constData(), "2027-02-01T00:00:00Z")
                                    + "\n# a note\n" + cardLine("NEW", 0, "2026-12-01T00:00:00Z",
                                                                 "2026-12-02T00:00:00Z")));
    QCOMPARE(cardbox.importFrom(exported), changed + 1);
    QCOMPARE(cardbox.card(u"enable1.txt"_s, QuizKind::Anagrams, u"AEINRST"_s)->box, box);
    QCOMPARE(cardbox.size(), 2);
}

void TestCardbox::badImportLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QByteArray good = cardLine("GOOD", 1, "2026-12-01T00:00:00Z", "2026-12-04T00:00:00Z");
    QTest::newRow("not an export") << QByteArray("list\tkind\n") << u":1: not an exported cardbox"_s;
    QTest::newRow("empty file") << QByteArray() << u":1: not an exported cardbox"_s;
    // Blank lines count in the numbering: header 1, good card 2, blank 3, bad card 4. The line has
    // seven fields because its due time is left out.
    QTest::newRow("a field missing") << header + good + "\nenable1.txt\tanagrams\tBAD\t1\t3\t2\t2026-12-01T00:00:00Z\n"
                                     << u":4: 8 fields separated by tabs were expected, not 7"_s;
    QTest::newRow("unknown kind") << header + good + cardLine("BAD", 1, "2026-12-01T00:00:00Z",
                                                                 "2026-12-04T00:00:00Z", "enable1.txt", "jumble")
                                  << u":3: \"jumble\" is not a kind of quiz"_s;
    QTest::newRow("box past the last") << header + good + cardLine("BAD", 10, "2026-12-01T00:00:00Z",
                                                                       "2026-12-04T00:00:00Z")
                                       << u":3: the box \"10\" is not a number from 0 to 9"_s;
    QTest::newRow("more right than seen")
        << header + good + "enable1.txt\tanagrams\tBAD\t1\t2\t3\t2026-12-01T00:00:00Z\t2026-12-04T00:00:00Z\n"
        << u":3: the counts \"2\" and \"3\""_s;
    QTest::newRow("local time") << header + good + cardLine("BAD", 1, "2026-12-01T00:00:00", "2026-12-04T00:00:00Z")
                                << u":3: the times \"2026-12-01T00:00:00\""_s;
    // The empty question still leaves eight fields, so this reaches the check for emptiness and
    // not the one for missing fields.
    QTest::newRow("no question") << header + good + cardLine("", 1, "2026-12-01T00:00:00Z", "2026-12-04T00:00:00Z")
                                 << u":3: the list and the question cannot be empty"_s;
}

void TestCardbox::badImportLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);

    Cardbox cardbox(fileName());
    const QString exported = fileName(u"cards.txt"_s);
    QVERIFY(writeFile(exported, text));
    try {
        cardbox.importFrom(exported);
        QFAIL("A bad line was imported");
    } catch (const Error &error) {
        // Only the start is compared, so a row gives the message as far as it matters, after the
        // file name.
        QVERIFY2(error.message().startsWith(exported + message), qPrintable(error.message()));
    }
    // Not even the good line before it.
    QCOMPARE(cardbox.size(), 0);
}

// At UTC+3, with no daylight saving time, so that the local day differs from
// UTC's and does not move with the machine's zone. TZ is read before any
// time is converted.
int main(int argc, char *argv[])
{
    // In a POSIX TZ the sign counts westward, so -3 means three hours ahead of UTC. XYZ is just a
    // label, and with no second name there is no daylight saving time.
    qputenv("TZ", "XYZ-3");
    QCoreApplication application(argc, argv);
    TestCardbox test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardbox.moc"
