// Times the cardbox with 100,000 cards, a quarter of them due: answering a
// question (record(), one transaction synced to the disk), answering and
// finding the next due question, and the due cards a quiz starts from.
// Prints the median and the 90th percentile of each.
//
// Usage: bench_cardbox [cards] [answers]
//        (the cardbox is made in a temporary folder; TMPDIR picks its disk)

#include "benchstats.h"
#include "cardbox.h"
#include "errors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

const QString list = u"enable1.txt"_s;

// An export of `cards` anagram cards, every fourth one due before `now`.
QByteArray cardboxExport(int cards, const QDateTime &now)
{
    QByteArray text = "# Raveridizi cardbox 1\n";
    for (int i = 0; i < cards; ++i) {
        const QDateTime due = i % 4 == 0 ? now.addSecs(-1 - i) : now.addDays(1 + i % 300);
        text += "enable1.txt\tanagrams\tQ" + QByteArray::number(i).rightJustified(6, '0') + "\t1\t1\t1\t"
            + now.addDays(-30).toString(Qt::ISODate).toUtf8() + '\t' + due.toString(Qt::ISODate).toUtf8() + '\n';
    }
    return text;
}

std::vector<double> times(int runs, const std::function<void(int)> &work)
{
    std::vector<double> milliseconds;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        milliseconds.push_back(timer.nsecsElapsed() / 1e6);
    }
    return milliseconds;
}

void print(const char *what, const std::vector<double> &milliseconds)
{
    std::printf("%-44s median %8.2f ms   90%% %8.2f ms   (%zu runs)\n", what, median(milliseconds),
                percentile(milliseconds, 90), milliseconds.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int cards = application.arguments().value(1, u"100000"_s).toInt();
    const int answers = application.arguments().value(2, u"500"_s).toInt();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    try {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString exported = dir.filePath(u"cards.txt"_s);
        QFile file(exported);
        if (!file.open(QIODevice::WriteOnly) || file.write(cardboxExport(cards, now)) < 0)
            return 1;
        file.close();

        Cardbox cardbox(dir.filePath(u"study.sqlite"_s));
        QElapsedTimer timer;
        timer.start();
        cardbox.importFrom(exported);
        std::printf("%d cards imported in %.0f ms; %zu due\n", cards, timer.nsecsElapsed() / 1e6,
                    cardbox.due(list, QuizKind::Anagrams, now).size());

        QRandomGenerator random(1);
        const auto question = [&] { return u"Q%1"_s.arg(random.bounded(cards), 6, 10, QChar(u'0')); };
        print("record()", times(answers, [&](int) {
                  cardbox.record(list, QuizKind::Anagrams, question(), random.bounded(2) == 0, now);
              }));
        print("record() and the next due question", times(answers, [&](int) {
                  cardbox.record(list, QuizKind::Anagrams, question(), random.bounded(2) == 0, now);
                  cardbox.due(list, QuizKind::Anagrams, now, 1);
              }));
        print("record() and card() of the next question", times(answers, [&](int) {
                  cardbox.record(list, QuizKind::Anagrams, question(), random.bounded(2) == 0, now);
                  cardbox.card(list, QuizKind::Anagrams, question());
              }));
        print("due(): a quiz of 100", times(50, [&](int) { cardbox.due(list, QuizKind::Anagrams, now, 100); }));
        print("due(): every due card", times(20, [&](int) { cardbox.due(list, QuizKind::Anagrams, now, 0); }));
        print("dueCounts()", times(20, [&](int) { cardbox.dueCounts(now); }));
        if (!cardbox.problem().isEmpty())
            std::printf("problem: %s\n", qPrintable(cardbox.problem()));
    } catch (const Error &error) {
        std::fprintf(stderr, "bench_cardbox: %s\n", qPrintable(error.message()));
        return 2;
    }
    return 0;
}
