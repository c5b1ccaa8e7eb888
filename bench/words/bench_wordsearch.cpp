// Times the word check on the bundled word list and compares each figure with
// a floor: reading the same file and counting its lines with memchr, which no
// line-by-line scan can beat. Prints the median of repeated runs.
//
// Usage: bench_wordsearch [word file] [runs]

#include "wordfile.h"
#include "wordsearch.h"
#include "wordsearch_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Timing
{
    double milliseconds; // median
    double fastestMilliseconds;
    long pageFaults; // per run, on average
    // The first run: the file may not be cached yet, and memory the heap has
    // never used costs a page fault per page (very slow on some VMs).
    double firstMilliseconds;
    long firstPageFaults;
};

// `reset` runs before each run, untimed.
Timing measure(int runs, const std::function<void()> &work, const std::function<void()> &reset = [] {})
{
    std::vector<qint64> times;
    long faults = 0;
    Timing timing{};
    for (int i = 0; i <= runs; ++i) {
        reset();
        const long faultsBefore = minorPageFaults();
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 elapsed = timer.nsecsElapsed();
        const long runFaults = minorPageFaults() - faultsBefore;
        if (i == 0) {
            timing.firstMilliseconds = elapsed / 1e6;
            timing.firstPageFaults = runFaults;
        } else {
            times.push_back(elapsed);
            faults += runFaults;
        }
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    timing.milliseconds = times[runs / 2] / 1e6;
    timing.fastestMilliseconds = *std::min_element(times.begin(), times.end()) / 1e6;
    timing.pageFaults = faults / runs;
    return timing;
}

void print(const char *title, const Timing &timing, const Timing &floor, const QString &result = {})
{
    std::printf("  %-38s %7.3f ms x%6.2f | fastest %7.3f ms | %4ld faults | first %7.3f ms %4ld faults | %s\n",
                title, timing.milliseconds, timing.milliseconds / floor.milliseconds, timing.fastestMilliseconds,
                timing.pageFaults, timing.firstMilliseconds, timing.firstPageFaults, result.toUtf8().constData());
}

qsizetype countLines(const QByteArray &fileName)
{
    const int fd = ::open(fileName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::vector<char> buffer(WordFile::bufferSize);
    qsizetype lines = 0;
    ssize_t count;
    while ((count = ::read(fd, buffer.data(), buffer.size())) > 0) {
        const char *p = buffer.data();
        const char *const end = p + count;
        while ((p = static_cast<const char *>(std::memchr(p, '\n', end - p)))) {
            ++lines;
            ++p;
        }
    }
    ::close(fd);
    return lines;
}

// What the first touch of a fresh page of memory costs on this machine: the
// hits of a short query fill thousands of pages, and some VMs take tens of
// microseconds per page fault, which then outweighs the scan.
double pageFaultMicroseconds()
{
    constexpr std::size_t pages = 1024;
    const std::size_t size = pages * 4096;
    void *memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 0;
    auto *bytes = static_cast<volatile char *>(memory);
    QElapsedTimer timer;
    timer.start();
    for (std::size_t i = 0; i < size; i += 4096)
        bytes[i] = 1;
    const double microseconds = timer.nsecsElapsed() / 1e3 / pages;
    ::munmap(memory, size);
    return microseconds;
}

} // namespace

int main(int argc, char **argv)
{
    const QString fileName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(RAVERIDIZI_WORD_LIST);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 31;
    const QByteArray encodedName = QFile::encodeName(fileName);

    qsizetype lineEnds = 0;
    const Timing floor = measure(runs, [&] { lineEnds = countLines(encodedName); });
    if (lineEnds < 0) {
        std::fprintf(stderr, "cannot read %s\n", encodedName.constData());
        return 1;
    }
    std::printf("%s: %lld line ends, median of %d runs; a page fault costs %.2f us here\n",
                encodedName.constData(), static_cast<long long>(lineEnds), runs, pageFaultMicroseconds());
    print("floor: read + memchr line count", floor, floor);

    qsizetype lines = 0;
    const Timing reader = measure(runs, [&] {
        WordFile file(fileName);
        lines = 0;
        do {
            file.readLineBytes();
            ++lines;
        } while (!file.atEnd());
        file.close();
    });
    print("reader: readLineBytes + atEnd", reader, floor, u"%1 lines"_s.arg(lines));

    struct Case
    {
        const char *title;
        QString query;
        bool onlyExact;
        bool plainly = false;
    };
    const Case cases[] = {
        {"exact only, ZYMURGY", u"ZYMURGY"_s, true},
        {"containing, ZYMURGY", u"ZYMURGY"_s, false},
        {"containing, E", u"E"_s, false},
        {"containing, E, a QString per line", u"E"_s, false, true},
        {"exact only, \u00c9 (no ASCII line matches)", u"\u00c9"_s, true},
    };
    for (const Case &c : cases) {
        QString exact;
        QStringList containing; // freed untimed: the caller keeps the list
        const Timing timing = measure(
            runs,
            [&] {
                exact = c.plainly ? searchWordFilePlainly(c.query, c.onlyExact, containing, fileName)
                                          : searchWordFile(c.query, c.onlyExact, containing, fileName);
            },
            [&] { containing = QStringList(); });
        print(c.title, timing, floor, u"exact \"%1\", %2 containing"_s.arg(exact).arg(containing.size()));
    }

    // One line of 10 MB of "a" and a query of 4,000 "a" then "b": comparing
    // the query at each start of the line would take 4e10 steps. Its floor is
    // the same read of this file.
    QTemporaryFile longLine;
    if (!longLine.open() || longLine.write(QByteArray(10'000'000, 'a') + "\r\n") != 10'000'002) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(longLine.fileName()));
        return 1;
    }
    longLine.close();
    const QByteArray longName = QFile::encodeName(longLine.fileName());
    const Timing longFloor = measure(runs, [&] { countLines(longName); });
    const QString longQuery = QString(4000, u'a') + u'b';
    std::printf("one line of 10 MB of \"a\", the query 4,000 \"a\" then \"b\"\n");
    print("floor: read + memchr line count", longFloor, longFloor);
    QStringList containing;
    const Timing longTiming = measure(runs, [&] { searchWordFile(longQuery, false, containing, longLine.fileName()); });
    print("containing", longTiming, longFloor, u"%1 containing"_s.arg(containing.size()));
    return 0;
}
