// The offline definitions a new user gets (no settings: WordNet, then GCIDE,
// then derived words), on the installed dictionaries:
//   - coverage: of a random sample of 2,000 words of the bundled list (the
//     seed is printed, and taken from the command line: --seed N), how many
//     get a definition, and which do not;
//   - every two-letter word of the list: how many get one, and which do not;
//   - the first lookup of a fresh process (this program runs itself with
//     --first several times and takes the median);
//   - the median lookup over the sample;
//   - the growth of memory over 1,000 lookups: resident in all, and the
//     process's own (anonymous) memory apart from the mapped dictionary files.

#include "benchstats.h"
#include "bundledwords.h"
#include "freshprocess.h"
#include "definitionsource.h"
#include "settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace Raveridizi;

namespace {

constexpr int sampleSize = 2000;
constexpr int memoryLookups = 1000;
constexpr int freshRuns = 11;
constexpr unsigned defaultSeed = 2229;

// A field of /proc/self/status ("VmRSS", "RssAnon") in MB.
double statusMegabytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

Settings newUserSettings()
{
    Settings settings;
    settings.fileName = QStringLiteral("(none)");
    return settings;
}

bool defines(const QList<DefinitionSource> &sources, const Settings &settings, const QString &word)
{
    return lookUpDefinition(sources, word, settings, [](const QString &) {}).found;
}

void printWords(const char *what, const QStringList &words)
{
    std::printf("%s (%d): %s\n", what, int(words.size()), qPrintable(words.join(u' ')));
}

} // namespace

int main(int argc, char *argv[])
{
    const Settings settings = newUserSettings();
    const QList<DefinitionSource> sources = chooseDefinitionSources(settings);
    if (const std::optional<int> status =
            runFirstInChild(argc, argv, [&] { return defines(sources, settings, QStringLiteral("IF")); }))
        return *status;
    unsigned seed = defaultSeed;
    if (argc > 2 && QByteArray(argv[1]) == "--seed")
        seed = QByteArray(argv[2]).toUInt();

    QCoreApplication app(argc, argv);
    QStringList names;
    for (const DefinitionSource source : sources)
        names.append(definitionSourceName(source));
    std::printf("sources: %s\n", qPrintable(names.join(QStringLiteral(", "))));

    const std::optional<std::vector<double>> freshTimes = timesInFreshProcesses(freshRuns);
    if (!freshTimes)
        return 1;
    const std::vector<double> &first = *freshTimes;

    const QStringList all = bundledWordsInCapitals();
    if (all.size() < sampleSize) {
        std::fprintf(stderr, "cannot read the word list\n");
        return 1;
    }
    std::mt19937 random(seed);
    std::vector<qsizetype> picks(size_t(all.size()));
    for (size_t i = 0; i < picks.size(); ++i)
        picks[i] = qsizetype(i);
    std::shuffle(picks.begin(), picks.end(), random);
    picks.resize(sampleSize);
    std::sort(picks.begin(), picks.end());

    const double residentAtStart = statusMegabytes("VmRSS");
    (void)defines(sources, settings, QStringLiteral("ZYMURGY"));
    const double residentAfterFirst = statusMegabytes("VmRSS");
    const double anonymousAfterFirst = statusMegabytes("RssAnon");
    double residentAfterThousand = 0;
    double anonymousAfterThousand = 0;
    std::vector<double> times;
    QStringList undefined;
    for (const qsizetype pick : picks) {
        QElapsedTimer timer;
        timer.start();
        const bool found = defines(sources, settings, all[pick]);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!found)
            undefined.append(all[pick]);
        if (times.size() == memoryLookups) {
            residentAfterThousand = statusMegabytes("VmRSS");
            anonymousAfterThousand = statusMegabytes("RssAnon");
        }
    }

    QStringList twoLetters;
    QStringList twoLettersUndefined;
    for (const QString &word : all) {
        if (word.size() == 2) {
            twoLetters.append(word);
            if (!defines(sources, settings, word))
                twoLettersUndefined.append(word);
        }
    }

    std::printf("coverage: %d of a random %d words (seed %u) get a definition: %.1f%%\n",
                int(sampleSize - undefined.size()), sampleSize, seed,
                100.0 * double(sampleSize - undefined.size()) / sampleSize);
    printWords("words of the sample without one", undefined);
    std::printf("two-letter words: %d of %d get a definition\n", int(twoLetters.size() - twoLettersUndefined.size()),
                int(twoLetters.size()));
    printWords("two-letter words without one", twoLettersUndefined);
    std::printf("first lookup in a fresh process: median of %d runs %.2f ms (max %.2f ms)\n", freshRuns,
                median(first), *std::max_element(first.begin(), first.end()));
    std::printf("%d lookups: median %.3f ms, 90th percentile %.3f ms, max %.3f ms\n", int(times.size()),
                median(times), percentile(times, 90), *std::max_element(times.begin(), times.end()));
    std::printf("memory over %d lookups after the first: resident %.1f -> %.1f MB (growth %.2f MB, the "
                "dictionary files' mapped pages included), anonymous growth %.2f MB; %.1f MB before the first\n",
                memoryLookups, residentAfterFirst, residentAfterThousand, residentAfterThousand - residentAfterFirst,
                anonymousAfterThousand - anonymousAfterFirst, residentAtStart);
    return 0;
}
