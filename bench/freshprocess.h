#pragma once

// The first operation of a fresh process, timed: the benchmark runs itself
// with --first, several times; each child times the operation once and prints
// the milliseconds.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

// In a child (the first argument is --first): times `operation`, prints the
// milliseconds and gives the exit status (1 when the operation failed).
inline std::optional<int> runFirstInChild(int argc, char *argv[], const std::function<bool()> &operation)
{
    if (argc < 2 || QByteArray(argv[1]) != "--first")
        return std::nullopt;
    QElapsedTimer timer;
    timer.start();
    const bool succeeded = operation();
    std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
    return succeeded ? 0 : 1;
}

// In the parent, with a QCoreApplication: the children's times, or nothing
// when one failed.
inline std::optional<std::vector<double>> timesInFreshProcesses(int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--first") });
        if (!child.waitForFinished(60'000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the fresh-process lookup failed\n");
            return std::nullopt;
        }
        times.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    return times;
}
