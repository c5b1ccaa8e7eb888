#include "testfiles.h"
#include "wordfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype B = WordFile::bufferSize;

QByteArray repeated(char c, qsizetype count)
{
    return QByteArray(count, c);
}

QString repeatedText(char c, qsizetype count)
{
    return QString(count, QLatin1Char(c));
}

QStringList openDescriptors()
{
    return QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
}

// Lowers the limit on open files so that the next open() fails with EMFILE.
class OpenFileLimit final
{
public:
    OpenFileLimit()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    Q_DISABLE_COPY_MOVE(OpenFileLimit)

private:
    rlimit m_saved{};
};

} // namespace

class TestWordFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void errors_data();
    void errors();
    void messageByErrno_data();
    void messageByErrno();
    void opensReadOnlyAndCloses();

private:
    QString writeFixture(const QByteArray &bytes);

    QTemporaryDir m_dir;
};

QString TestWordFile::writeFixture(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(u"enable1.txt"_s);
    if (!writeFile(path, bytes))
        qFatal("cannot write the fixture");
    return path;
}

void TestWordFile::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    const QString longLine = repeatedText('q', 5000);

    QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
    QTest::newRow("no final line end") << "cat\ndog"_ba << QStringList{u"cat"_s, u"dog"_s};
    QTest::newRow("LF") << "cat\ndog\n"_ba << QStringList{u"cat"_s, u"dog"_s};
    QTest::newRow("CR LF") << "cat\r\ndog\r\n"_ba << QStringList{u"cat"_s, u"dog"_s};
    QTest::newRow("lone CR inside a line") << "ab\rc\n"_ba << QStringList{u"abc"_s};
    QTest::newRow("CR CR LF") << "cat\r\r\ndog"_ba << QStringList{u"cat"_s, u"dog"_s};
    QTest::newRow("CR at the end of the file") << "cat\r"_ba << QStringList{u"cat"_s};
    QTest::newRow("CR after the last line end") << "cat\n\r"_ba << QStringList{u"cat"_s, QString()};
    QTest::newRow("blank line") << "cat\r\n\r\ndog\r\n"_ba << QStringList{u"cat"_s, QString(), u"dog"_s};
    QTest::newRow("only a line end") << "\r\n"_ba << QStringList{QString()};
    QTest::newRow("Ctrl-Z after the last line end") << "cat\r\ndog\r\n\x1a"_ba << QStringList{u"cat"_s, u"dog"_s};
    QTest::newRow("Ctrl-Z starts the third line")
        << "cat\r\ndog\r\n\x1a" "eel\r\nfox\r\n"_ba << QStringList{u"cat"_s, u"dog"_s};
    QTest::newRow("Ctrl-Z as the first byte") << "\x1a" "cat\n"_ba << QStringList{QString()};
    QTest::newRow("Ctrl-Z inside a line ends the text")
        << "cat\r\nd\x1a" "og\r\neel\r\n"_ba << QStringList{u"cat"_s, u"d"_s};
    QTest::newRow("UTF-8 byte-order mark kept")
        << "\xef\xbb\xbf" "cat\r\ndog\r\n"_ba << QStringList{u"\ufeffcat"_s, u"dog"_s};
    QTest::newRow("byte-order marks at every line start")
        << "\xef\xbb\xbf\xef\xbb\xbf\r\n\xef\xbb\xbf" "a\r\n"_ba << QStringList{u"\ufeff\ufeff"_s, u"\ufeffa"_s};
    QTest::newRow("several thousand characters")
        << "cat\n"_ba + longLine.toLatin1() + "\ndog"_ba << QStringList{u"cat"_s, longLine, u"dog"_s};
    QTest::newRow("NUL bytes kept") << "a\0b\r\n\0\r\n"_ba << QStringList{u"a\0b"_s, u"\0"_s};
    QTest::newRow("spaces and tabs kept") << "cat \r\n\t dog\r\n"_ba << QStringList{u"cat "_s, u"\t dog"_s};
    QTest::newRow("UTF-8 decoded") << "na\xc3\xafve\r\n\xce\xb1\r\n"_ba << QStringList{u"na\u00efve"_s, u"\u03b1"_s};
    QTest::newRow("invalid UTF-8 replaced")
        << "a\xff" "b\r\ncaf\xe9\r\ncaf\xc3"_ba
        << QStringList{u"a\ufffdb"_s, u"caf\ufffd"_s, u"caf\ufffd"_s};

    // Lines around the end of the first buffer: the reader must carry them
    // into the next read without losing, splitting or keeping a byte.
    QTest::newRow("line crossing the buffer boundary")
        << repeated('a', B - 5) + "\ncrossing\ndog"_ba
        << QStringList{repeatedText('a', B - 5), u"crossing"_s, u"dog"_s};
    QTest::newRow("line longer than two buffers")
        << repeated('b', 2 * B + 10) + "\r\ndog"_ba << QStringList{repeatedText('b', 2 * B + 10), u"dog"_s};
    QTest::newRow("CR LF split by the boundary")
        << repeated('a', B - 1) + "\r\ndog\r\n"_ba << QStringList{repeatedText('a', B - 1), u"dog"_s};
    QTest::newRow("lone CR at the end of a buffer")
        << repeated('a', B - 1) + "\rb\r\n"_ba << QStringList{repeatedText('a', B - 1) + u"b"_s};
    QTest::newRow("character split by the boundary")
        << repeated('a', B - 1) + "\xc3\xa9\r\n"_ba << QStringList{repeatedText('a', B - 1) + u"\u00e9"_s};
    QTest::newRow("Ctrl-Z first in the second buffer")
        << repeated('a', B - 1) + "\n\x1a" "dog\n"_ba << QStringList{repeatedText('a', B - 1)};
    QTest::newRow("lone CR after many words")
        << QByteArray("cat\r\n").repeated(1000) + "ab\rc\r\ndog\r\n"_ba
        << QStringList(1000, u"cat"_s) + QStringList{u"abc"_s, u"dog"_s};
}

void TestWordFile::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);

    WordFile file(writeFixture(bytes));
    QStringList read;
    do {
        read << file.readLine();
        const QString &line = read.constLast();
        const bool ascii = std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 0x80; });
        QCOMPARE(file.lineIsAscii(), ascii);
    } while (!file.atEnd());
    QCOMPARE(read, lines);

    // Past the end, a read gives an empty line and the end stays.
    QCOMPARE(file.readLine(), QString());
    QVERIFY(file.atEnd());
    file.close();
}

void TestWordFile::errors_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << u"missing"_s << ENOENT << u"The specified file was not found"_s;
    QTest::newRow("missing folder") << u"missing folder"_s << ENOENT << u"The specified file was not found"_s;
    QTest::newRow("a file where a folder should be")
        << u"file as folder"_s << ENOTDIR << u"The specified file was not found"_s;
    QTest::newRow("unreadable file") << u"unreadable"_s << EACCES << u"File access denied"_s;
    QTest::newRow("folder named enable1.txt") << u"folder"_s << EISDIR << u"File access denied"_s;
    QTest::newRow("too many open files") << u"no descriptor left"_s << EMFILE << u"Too many open files"_s;
    // Each of these once hung the check or ate memory without bound: a FIFO
    // blocked in open(), /dev/zero never ended. Each now fails at once; a hang
    // would run into the test's time-out.
    const QString notRegular = u"The word file \"%1\" is not a regular file"_s; // %1: the name given
    QTest::newRow("FIFO with no writer") << u"fifo"_s << EINVAL << notRegular;
    QTest::newRow("character device through a symlink") << u"/dev/zero"_s << EINVAL << notRegular;
    QTest::newRow("symlink loop") << u"loop"_s << ELOOP << u"I/O error %1"_s.arg(ELOOP);
}

void TestWordFile::errors()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QString path = dir.filePath(u"enable1.txt"_s);
    std::unique_ptr<OpenFileLimit> limit;
    if (setup == u"missing folder") {
        path = dir.filePath(u"words/enable1.txt"_s);
    } else if (setup == u"file as folder") {
        QFile file(dir.filePath(u"words"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = dir.filePath(u"words/enable1.txt"_s);
    } else if (setup == u"unreadable") {
        if (::geteuid() == 0)
            QSKIP("root reads a file whatever its permissions");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("cat\r\n");
        file.close();
        QVERIFY(file.setPermissions({}));
    } else if (setup == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(u"enable1.txt"_s));
    } else if (setup == u"no descriptor left") {
        path = writeFixture("cat\r\n"_ba);
    } else if (setup == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == u"loop") {
        QVERIFY(QFile::link(path, path));
    } else if (setup.startsWith(u'/')) {
        QVERIFY(QFile::link(setup, path));
    }

    const QStringList descriptorsBefore = openDescriptors();
    if (setup == u"no descriptor left")
        limit = std::make_unique<OpenFileLimit>();
    try {
        WordFile file(path);
        do {
            file.readLine();
        } while (!file.atEnd());
        file.close();
        QFAIL("the word file was read without an error");
    } catch (const InOutError &error) {
        limit.reset();
        QCOMPARE(error.code(), code);
        QCOMPARE(error.message(), message.contains(u"%1"_s) ? message.arg(path) : message);
    }
    QCOMPARE(openDescriptors(), descriptorsBefore); // released on the error path too
}

void TestWordFile::messageByErrno_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("EPERM") << EPERM << u"File access denied"_s;
    QTest::newRow("ENFILE") << ENFILE << u"Too many open files"_s;
    QTest::newRow("EIO") << EIO << u"I/O error %1"_s.arg(EIO);
    QTest::newRow("ESTALE") << ESTALE << u"I/O error %1"_s.arg(ESTALE);
}

void TestWordFile::messageByErrno()
{
    QFETCH(int, code);
    QFETCH(QString, message);

    const InOutError error = InOutError::fromErrno(code);
    QCOMPARE(error.code(), code);
    QCOMPARE(error.message(), message);
}

void TestWordFile::opensReadOnlyAndCloses()
{
    const QString path = writeFixture("cat\r\n"_ba);
    const QStringList before = openDescriptors();
    WordFile file(path);
    QStringList opened = openDescriptors();
    for (const QString &fd : before)
        opened.removeOne(fd);
    QCOMPARE(opened.size(), 1);

    QFile info(u"/proc/self/fdinfo/"_s + opened.constFirst());
    QVERIFY(info.open(QIODevice::ReadOnly));
    const QByteArray flagsLine = info.readAll().split('\n').value(1);
    QVERIFY2(flagsLine.startsWith("flags:"), flagsLine.constData());
    const int flags = flagsLine.mid(6).trimmed().toInt(nullptr, 8);
    QCOMPARE(flags & O_ACCMODE, O_RDONLY);
    QVERIFY(flags & O_CLOEXEC);
    QVERIFY(!(flags & O_NONBLOCK)); // a regular file reads as it always did
    info.close();

    QCOMPARE(file.readLine(), u"cat"_s);
    file.close();
    QCOMPARE(openDescriptors(), before);
}

QTEST_GUILESS_MAIN(TestWordFile)
#include "tst_wordfile.moc"
