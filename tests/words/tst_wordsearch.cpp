#include "wordfile.h"
#include "wordsearch.h"
#include "wordsearch_p.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

// Restores the working folder when a test changes it.
class CurrentFolder final
{
public:
    CurrentFolder() = default;
    ~CurrentFolder() { QDir::setCurrent(m_saved); }
    Q_DISABLE_COPY_MOVE(CurrentFolder)

private:
    const QString m_saved = QDir::currentPath();
};

} // namespace

class TestWordSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void search_data();
    void search();
    void sameFileTwice();
    void fileReplacedBetweenChecks();
    void oneLineOf100Megabytes();
    void defaultNameFollowsWorkingFolder();
    void errorsKeepWhatWasFound_data();
    void errorsKeepWhatWasFound();
    void agreesWithPlainSearch();

private:
    QTemporaryDir m_dir;
};

void TestWordSearch::search_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("onlyExact");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QStringList>("containing");

    const QByteArray words = "cat\r\ncatalog\r\nconcat\r\ndog\r\n"_ba;
    const QByteArray naive = "apple\r\nna\xc3\xafve\r\nnavy\r\n"_ba;

    QTest::newRow("ticked, word present") << words << u"cat"_s << true << u"CAT"_s << QStringList();
    QTest::newRow("unticked, word present")
        << words << u"cat"_s << false << u"CAT"_s << QStringList{u"catalog"_s, u"concat"_s};
    QTest::newRow("ticked, word absent") << words << u"ca"_s << true << QString() << QStringList();
    QTest::newRow("unticked, word absent")
        << words << u"ca"_s << false << QString() << QStringList{u"cat"_s, u"catalog"_s, u"concat"_s};
    QTest::newRow("mixed case, listed as written")
        << "Cat\nCATalog\nbobcaT\n"_ba << u"cAt"_s << false << u"CAT"_s
        << QStringList{u"CATalog"_s, u"bobcaT"_s};
    QTest::newRow("query longer than every line") << words << u"catalogue"_s << false << QString() << QStringList();
    QTest::newRow("partial match before a match")
        << "aaab\r\n"_ba << u"aab"_s << false << QString() << QStringList{u"aaab"_s};
    // "{" and "`" differ from "[" and "@" by the bit that tells a from A.
    QTest::newRow("only letters fold")
        << "{b}\r\n[b]s\r\n{b}s\r\n`a\r\n"_ba << u"[b]"_s << false << QString() << QStringList{u"[b]s"_s};
    QTest::newRow("only letters fold, at sign")
        << "`a\r\n@a\r\n"_ba << u"@"_s << false << QString() << QStringList{u"@a"_s};
    QTest::newRow("duplicates")
        << "cat\r\ncats\r\ncat\r\ncats\r\n"_ba << u"cat"_s << false << u"CAT"_s
        << QStringList{u"cats"_s, u"cats"_s};
    QTest::newRow("empty query") << words << QString() << false << QString() << QStringList();
    QTest::newRow("empty query, blank line") << "cat\r\n\r\ndog"_ba << QString() << false << QString() << QStringList();
    QTest::newRow("empty file") << QByteArray() << u"cat"_s << false << QString() << QStringList();
    QTest::newRow("query with a trailing space") << words << u"cat "_s << false << QString() << QStringList();
    QTest::newRow("line with a trailing space")
        << "cat \r\ncat\r\n"_ba << u"cat"_s << false << u"CAT"_s << QStringList{u"cat "_s};
    QTest::newRow("e acute, both cases")
        << "\xc3\xa9\r\n\xc3\xa9" "clair\r\n\xc3\x89" "CLAT\r\n"_ba << u"\u00e9"_s << false << u"\u00c9"_s
        << QStringList{u"\u00e9clair"_s, u"\u00c9CLAT"_s};
    QTest::newRow("e acute, capital line")
        << "\xc3\x89\r\n"_ba << u"\u00e9"_s << true << u"\u00c9"_s << QStringList();
    QTest::newRow("e acute not in plain e")
        << "e\r\nE\r\nme\r\n"_ba << u"\u00e9"_s << false << QString() << QStringList();
    QTest::newRow("dotless i query finds I")
        << "i\r\nbit\r\nIT\r\n"_ba << u"\u0131"_s << false << u"I"_s << QStringList{u"bit"_s, u"IT"_s};
    QTest::newRow("long s line matches an ASCII query")
        << "\xc5\xbfun\r\nsunny\r\n"_ba << u"sun"_s << false << u"SUN"_s << QStringList{u"sunny"_s};
    QTest::newRow("sharp s is not SS")
        << "stra\xc3\x9f" "e\r\nstrasse\r\n"_ba << u"STRASSE"_s << false << u"STRASSE"_s << QStringList();
    QTest::newRow("sharp s matches itself")
        << "stra\xc3\x9f" "e\r\nstrasse\r\n"_ba << u"stra\u00dfe"_s << false << u"STRA\u00dfE"_s << QStringList();
    QTest::newRow("non-ASCII line among ASCII ones")
        << naive << u"NA"_s << false << QString() << QStringList{u"na\u00efve"_s, u"navy"_s};
    QTest::newRow("non-ASCII exact match") << naive << u"na\u00efve"_s << true << u"NA\u00cfVE"_s << QStringList();
    QTest::newRow("invalid bytes listed replaced")
        << "ab\xff" "cd\r\n"_ba << u"ab"_s << false << QString() << QStringList{u"ab\ufffdcd"_s};
    QTest::newRow("NUL is an ordinary character")
        << "ca\0t\r\n\0cat\r\ncat\0\r\n"_ba << u"cat"_s << false << QString() << QStringList{u"\0cat"_s, u"cat\0"_s};
    QTest::newRow("NUL in the query") << "ca\0t\r\ncat\r\n"_ba << u"ca\0t"_s << true << u"CA\0T"_s << QStringList();
    // Lines long enough for the search that runs in time proportional to the
    // line; the prefix that almost matches again and again is its hard case.
    const QByteArray as(5000, 'a');
    QTest::newRow("long line, query of a's then b at its end")
        << "x\r\n"_ba + as + "b\r\n"_ba << QString(100, u'A') + u"B"_s << false << QString()
        << QStringList{ QString::fromLatin1(as + "b") };
    QTest::newRow("long line, b then a's: no match")
        << as + "\r\n"_ba << u"b"_s + QString(100, u'a') << false << QString() << QStringList();
    QTest::newRow("long line, repeated borders")
        << QByteArray("aab").repeated(2000) + "aabaabaaab\r\n"_ba << u"AaBaAbAaAb"_s << false << QString()
        << QStringList{ QString::fromLatin1(QByteArray("aab").repeated(2000) + "aabaabaaab") };
    QTest::newRow("long line, folds only letters")
        << QByteArray(3000, '{') + "\r\n"_ba << QString(200, u'[') << false << QString() << QStringList();
    QTest::newRow("byte-order mark stays on the first line")
        << "\xef\xbb\xbf" "cat\r\ncat\r\n"_ba << u"cat"_s << false << u"CAT"_s << QStringList{u"\ufeffcat"_s};
}

void TestWordSearch::search()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, query);
    QFETCH(bool, onlyExact);
    QFETCH(QString, exact);
    QFETCH(QStringList, containing);

    const QString path = m_dir.filePath(u"enable1.txt"_s);
    QVERIFY(writeFile(path, bytes));
    QStringList found;
    QCOMPARE(searchWordFile(query, onlyExact, found, path), exact);
    QCOMPARE(found, containing);

    // The plain way, which agreesWithPlainSearch() holds the fast one to.
    QStringList foundPlainly;
    QCOMPARE(searchWordFilePlainly(query, onlyExact, foundPlainly, path), exact);
    QCOMPARE(foundPlainly, containing);
}

void TestWordSearch::sameFileTwice()
{
    const QString path = m_dir.filePath(u"enable1.txt"_s);
    QVERIFY(writeFile(path, "cat\r\ncatalog\r\nconcat\r\n"_ba));
    QStringList first;
    QStringList second;
    QCOMPARE(searchWordFile(u"cat"_s, false, first, path), u"CAT"_s);
    QCOMPARE(searchWordFile(u"cat"_s, false, second, path), u"CAT"_s);
    QCOMPARE(second, first);
    QCOMPARE(first, (QStringList{u"catalog"_s, u"concat"_s}));
}

void TestWordSearch::fileReplacedBetweenChecks()
{
    // As an editor or a package update replaces a file: a new one renamed over it.
    const QString path = m_dir.filePath(u"enable1.txt"_s);
    const QString replacement = m_dir.filePath(u"enable1.txt.new"_s);
    QVERIFY(writeFile(path, "cat\r\ncatalog\r\n"_ba));
    QStringList first;
    QCOMPARE(searchWordFile(u"cat"_s, false, first, path), u"CAT"_s);
    QCOMPARE(first, QStringList{u"catalog"_s});

    QVERIFY(writeFile(replacement, "bobcat\r\ndog\r\n"_ba));
    QCOMPARE(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    QStringList second;
    QCOMPARE(searchWordFile(u"cat"_s, false, second, path), QString());
    QCOMPARE(second, QStringList{u"bobcat"_s});
    QCOMPARE(searchWordFile(u"dog"_s, true, second, path), u"DOG"_s);
}

void TestWordSearch::oneLineOf100Megabytes()
{
    // Lines have no length limit, so the reader gathers the whole line: this
    // one takes 100 MB as bytes and, once listed, 200 MB as text.
    constexpr qsizetype size = 100'000'000;
    const QString path = m_dir.filePath(u"enable1.txt"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(size - 3)); // a sparse run of NULs, quick to make and to read
        QVERIFY(file.seek(size - 3));
        QCOMPARE(file.write("cat"), 3);
    }
    QStringList containing;
    QCOMPARE(searchWordFile(u"cat"_s, true, containing, path), QString());
    QVERIFY(containing.isEmpty());
    QCOMPARE(searchWordFile(u"CAT"_s, false, containing, path), QString());
    QCOMPARE(containing.size(), 1);
    QCOMPARE(containing[0].size(), size);
    QVERIFY(containing[0].endsWith(u"\0cat"_s));
}

void TestWordSearch::defaultNameFollowsWorkingFolder()
{
    QTemporaryDir withCat;
    QTemporaryDir withDog;
    QTemporaryDir empty;
    QVERIFY(writeFile(withCat.filePath(u"enable1.txt"_s), "cat\r\n"_ba));
    QVERIFY(writeFile(withDog.filePath(u"enable1.txt"_s), "dog\r\n"_ba));
    const CurrentFolder restore;
    QStringList containing;

    QVERIFY(QDir::setCurrent(withCat.path()));
    QCOMPARE(searchWordFile(u"cat"_s, true, containing), u"CAT"_s);
    QVERIFY(QDir::setCurrent(withDog.path()));
    QCOMPARE(searchWordFile(u"cat"_s, true, containing), QString());
    QCOMPARE(searchWordFile(u"dog"_s, true, containing), u"DOG"_s);
    QVERIFY(QDir::setCurrent(empty.path()));
    QVERIFY_THROWS_EXCEPTION(InOutError, searchWordFile(u"dog"_s, true, containing));
}

void TestWordSearch::errorsKeepWhatWasFound_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << false << u"The specified file was not found"_s;
    QTest::newRow("folder named enable1.txt") << true << u"File access denied"_s;
}

void TestWordSearch::errorsKeepWhatWasFound()
{
    QFETCH(bool, folder);
    QFETCH(QString, message);

    QTemporaryDir dir;
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir(u"enable1.txt"_s));
    QStringList containing{u"earlier"_s};
    try {
        searchWordFile(u"cat"_s, false, containing, dir.filePath(u"enable1.txt"_s));
        QFAIL("no error");
    } catch (const InOutError &error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(containing, QStringList{u"earlier"_s});
}

void TestWordSearch::agreesWithPlainSearch()
{
    // Buffer-sized stretches of ASCII lines alternate with stretches that mix
    // in letters whose case mapping crosses between ASCII and the rest,
    // invalid bytes and lone CRs, so both the buffer-wide and the per-line
    // paths of reader and comparison are taken.
    const QList<QByteArray> asciiPieces = {"a", "b", "E", "e", "s", "I", "i", "{", "[", "@", "`", " "};
    const QList<QByteArray> otherPieces = {"\xc3\xa9", "\xc3\x89", "\xc4\xb1", "\xc5\xbf", "\xc3\x9f", "\xff", "\r"};
    QRandomGenerator random(20240611);
    QByteArray bytes;
    while (bytes.size() < 4 * WordFile::bufferSize) {
        const bool mixed = (bytes.size() / WordFile::bufferSize) % 2 == 1;
        const int pieces = random.bounded(7);
        for (int i = 0; i < pieces; ++i) {
            const bool other = mixed && random.bounded(4) == 0;
            const QList<QByteArray> &from = other ? otherPieces : asciiPieces;
            bytes += from.at(random.bounded(from.size()));
        }
        bytes += random.bounded(2) ? "\r\n" : "\n";
    }
    const QString path = m_dir.filePath(u"enable1.txt"_s);
    QVERIFY(writeFile(path, bytes));

    QStringList queries = {QString(), u" "_s, u"ea"_s, u"[ "_s, u"\u0131s"_s, u"S\u00e9"_s, u"\u00dfa"_s,
                           u"{A"_s, u"\ufffd"_s, u"i\u0130"_s};
    for (const QByteArray &piece : asciiPieces + otherPieces)
        queries << QString::fromUtf8(piece);
    for (const QString &query : std::as_const(queries)) {
        for (const bool onlyExact : {true, false}) {
            QStringList expectedContaining;
            const QString expectedExact = searchWordFilePlainly(query, onlyExact, expectedContaining, path);
            QStringList containing;
            const QString exact = searchWordFile(query, onlyExact, containing, path);
            const QByteArray context = "query " + query.toUtf8() + (onlyExact ? " only exact" : "");
            QVERIFY2(exact == expectedExact, context.constData());
            QVERIFY2(containing == expectedContaining, context.constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"
