// Answers study questions into a cardbox as fast as it can, for the
// reliability test (killtest.sh), which kills it at random moments.
//
//   studyanswers FILE FIRST LAST [PREFIX]
//
// Answers the questions PREFIX000001 and on, numbered FIRST to LAST, on the
// list enable1.txt, the quiz kinds in turn. After each answer that record()
// saved (problem() empty) it prints "confirmed N" and flushes: that answer is
// on the disk. An answer that could not be saved is said on standard error.

#include "cardbox.h"
#include "errors.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4 || arguments.size() > 5) {
        std::fprintf(stderr, "usage: studyanswers FILE FIRST LAST [PREFIX]\n");
        return 2;
    }
    const qint64 first = arguments[2].toLongLong();
    const qint64 last = arguments[3].toLongLong();
    const QString prefix = arguments.value(4, u"Q"_s);
    try {
        Cardbox cardbox(arguments[1]);
        for (qint64 n = first; n <= last; ++n) {
            const QString question = prefix + u"%1"_s.arg(n, 6, 10, QChar(u'0'));
            cardbox.record(u"enable1.txt"_s, quizKinds[n % 3], question, n % 2 == 0,
                           QDateTime::currentDateTimeUtc());
            if (cardbox.problem().isEmpty()) {
                std::printf("confirmed %lld\n", static_cast<long long>(n));
                std::fflush(stdout);
            } else {
                std::fprintf(stderr, "studyanswers: %lld: %s\n", static_cast<long long>(n),
                             qPrintable(cardbox.problem()));
            }
        }
    } catch (const Error &error) {
        std::fprintf(stderr, "studyanswers: %s\n", qPrintable(error.message()));
        return 2;
    }
    return 0;
}
