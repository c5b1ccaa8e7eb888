// Times the word index on the bundled word list: building it (reading the
// file included), then each query of the word-game commands on it. Prints
// the median of repeated runs and what each query found.
//
// Usage: bench_wordindex [word file] [runs]

#include "wordindex.h"
#include "wordpattern.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <time.h>
#include <vector>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

qint64 cpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Wall and processor time, each the median of `runs`; on a machine shared
// with other work the processor time is the steadier figure.
struct Timing
{
    double wall;
    double cpu;
    double firstWall; // the first run: the file not yet cached, the heap not yet grown
};

double median(std::vector<qint64> times)
{
    std::nth_element(times.begin(), times.begin() + qsizetype(times.size() / 2), times.end());
    return times[times.size() / 2] / 1e6;
}

Timing measure(int runs, const std::function<void()> &work)
{
    std::vector<qint64> wall;
    std::vector<qint64> cpu;
    Timing timing{};
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        const qint64 cpuBefore = cpuNanoseconds();
        timer.start();
        work();
        const qint64 elapsed = timer.nsecsElapsed();
        if (i == 0) {
            timing.firstWall = elapsed / 1e6;
            continue;
        }
        wall.push_back(elapsed);
        cpu.push_back(cpuNanoseconds() - cpuBefore);
    }
    timing.wall = median(wall);
    timing.cpu = median(cpu);
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    const QString fileName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(RAVERIDIZI_WORD_LIST);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 31;

    // A class of every unit but NUL: the most a class can take to read.
    const QString everyUnit = u"[\u0001-\uffff]"_s;

    std::optional<WordIndex> index;
    const Timing build = measure(runs, [&] {
        index.reset();
        index.emplace(fileName);
    });
    std::printf("%s: %lld lines, medians of %d runs\n", qPrintable(fileName), static_cast<long long>(index->size()),
                runs);
    std::printf("  %-28s %8.3f ms wall | %8.3f ms cpu | first %8.3f ms wall\n", "build the index", build.wall, build.cpu,
                build.firstWall);

    struct Query
    {
        const char *title;
        std::function<qsizetype()> run;
    };
    const Query queries[] = {
        { "search ??a?e", [&] { return qsizetype(index->search(WordPattern(u"??a?e")).size()); } },
        { "search *zz*", [&] { return qsizetype(index->search(WordPattern(u"*zz*")).size()); } },
        { "anagram retains", [&] { return qsizetype(index->anagrams(u"retains", false).size()); } },
        { "anagram retain??", [&] { return qsizetype(index->anagrams(u"retain??", false).size()); } },
        { "anagram --sub retains", [&] { return qsizetype(index->anagrams(u"retains", true).size()); } },
        { "hooks at", [&] {
             const WordIndex::Hooks hooks = index->hooks(u"at");
             return hooks.front.size() + hooks.back.size();
         } },
        { "judge: contains zymurgy", [&] { return qsizetype(index->contains(u"zymurgy")); } },
        // The costliest patterns within the length limit, read and matched.
        { "search 51 classes of all", [&] { return qsizetype(index->search(WordPattern(everyUnit.repeated(51))).size()); } },
        { "search 28 x *class, *", [&] {
             return qsizetype(index->search(WordPattern(u"*"_s + (everyUnit + u'*').repeated(28))).size());
         } },
        { "search *?*? ... (256)", [&] { return qsizetype(index->search(WordPattern(u"*?"_s.repeated(128))).size()); } },
        { "search *e*e ... *s (256)", [&] {
             return qsizetype(index->search(WordPattern(u"*e"_s.repeated(127) + u"*s"_s)).size());
         } },
        { "search [a] x 85", [&] { return qsizetype(index->search(WordPattern(u"[a]"_s.repeated(85))).size()); } },
        { "search *a...a (254) b", [&] {
             return qsizetype(index->search(WordPattern(u"*"_s + QString(254, u'a') + u"b"_s)).size());
         } },
    };
    for (const Query &query : queries) {
        qsizetype found = 0;
        const Timing timing = measure(runs, [&] { found = query.run(); });
        std::printf("  %-28s %8.3f ms wall | %8.3f ms cpu | %lld found\n", query.title, timing.wall, timing.cpu,
                    static_cast<long long>(found));
    }
    return 0;
}
