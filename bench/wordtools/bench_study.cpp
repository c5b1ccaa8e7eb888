// Study mode of the word-tools window with a large cardbox, through the real
// window (offscreen), on the bundled list:
//   - a cardbox of 100,000 anagram cards, half of them due, imported from an
//     export made here (the import's time is printed too);
//   - from starting a due quiz (the click on Start Due Quiz) to its first
//     question painted, median of a few runs, each ended untimed;
//   - over 200 answers of a quiz on a search of seven-letter words: from the
//     Enter that submits an answer (its record in the cardbox included) to
//     the verdict painted, and from it through the Enter that goes on to the
//     next question painted; median and 90th percentile.
//
//   bench_study [cards]    (default 100000)

#include "benchstats.h"
#include "cardbox.h"
#include "quiz.h"
#include "wordindex.h"
#include "wordtoolswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using Raveridizi::Cardbox;
using Raveridizi::WordToolsWindow;

namespace {

const QString list = u"enable1.txt"_s;

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// An export of `count` anagram cards of the bundled list, every other one
// due a day ago, the rest in a week; false when the list has too few.
bool writeExport(const QString &fileName, qsizetype count)
{
    const Raveridizi::WordIndex index(QStringLiteral(RAVERIDIZI_DATA_DIR "/enable1.txt"));
    QSet<QString> seen;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString past = now.addDays(-1).toString(Qt::ISODate);
    const QString later = now.addDays(7).toString(Qt::ISODate);
    const QString lastSeen = now.addDays(-8).toString(Qt::ISODate);
    QByteArray text = "# Raveridizi cardbox 1\n";
    QFile words(QStringLiteral(RAVERIDIZI_DATA_DIR "/enable1.txt"));
    if (!words.open(QIODevice::ReadOnly))
        return false;
    while (!words.atEnd() && seen.size() < count) {
        const QString alphagram = Raveridizi::Quiz::alphagram(QString::fromUtf8(words.readLine()).trimmed());
        if (alphagram.size() < 2 || seen.contains(alphagram))
            continue;
        seen.insert(alphagram);
        const QString &due = seen.size() % 2 == 0 ? past : later;
        text += u"%1\tanagrams\t%2\t1\t1\t1\t%3\t%4\n"_s.arg(list, alphagram, lastSeen, due).toUtf8();
    }
    QFile file(fileName);
    return seen.size() == count && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

template <typename T>
T *child(WordToolsWindow &window, const char *name)
{
    return window.findChild<T *>(QLatin1StringView(name));
}

QString shown(WordToolsWindow &window)
{
    return child<QLabel>(window, "question")->text();
}

void benchDueQuiz(WordToolsWindow &window)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(child<QPushButton>(window, "startDueQuiz"), Qt::LeftButton);
        window.repaint();
        times.push_back(msSince(timer));
        if (shown(window).isEmpty())
            std::printf("the due quiz showed no question\n");
        QTest::mouseClick(child<QPushButton>(window, "endQuiz"), Qt::LeftButton);
    }
    std::printf("start a due quiz to its first question painted: median %.1f ms (runs: %zu)\n", median(times),
                times.size());
}

void benchAnswers(WordToolsWindow &window, int answers)
{
    std::vector<double> toVerdict;
    std::vector<double> toNext;
    auto *answer = child<QLineEdit>(window, "answer");
    for (int i = 0; i < answers; ++i) {
        answer->setText(u"qqq"_s);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(answer, Qt::Key_Return);
        window.repaint();
        toVerdict.push_back(msSince(timer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        window.repaint();
        toNext.push_back(msSince(timer));
    }
    std::printf("submit to verdict painted (record included): median %.1f ms, 90th percentile %.1f ms\n",
                median(toVerdict), percentile(toVerdict, 90));
    std::printf("submit through Next to the next question painted: median %.1f ms, 90th percentile %.1f ms "
                "(answers: %d)\n",
                median(toNext), percentile(toNext, 90), answers);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"data"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(u"config"_s)));
    QApplication app(argc, argv);
    const qsizetype cards = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100'000;
    QDir().mkpath(dir.filePath(u"config/Raveridizi"_s));
    QFile settings(dir.filePath(u"config/Raveridizi/raveridizi.conf"_s));
    if (!settings.open(QIODevice::WriteOnly)
        || settings.write("[General]\nWordList=" RAVERIDIZI_DATA_DIR "/enable1.txt\n") < 0)
        return 1;
    settings.close();

    const QString exported = dir.filePath(u"cards.txt"_s);
    if (!writeExport(exported, cards)) {
        std::printf("the list has fewer than %lld alphagrams\n", qlonglong(cards));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    {
        Cardbox box(Cardbox::defaultFileName());
        box.importFrom(exported);
        std::printf("import of %lld cards: %.0f ms; the cardbox holds %lld\n", qlonglong(cards), msSince(timer),
                    qlonglong(box.size()));
    }

    WordToolsWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)
        || !QTest::qWaitFor([&] { return bool(window.runner()->index()); }, 60'000))
        return 1;
    window.findChild<QComboBox *>(u"mode"_s)->setCurrentIndex(2);
    QSignalSpy shownResult(&window, &WordToolsWindow::resultShown);
    window.findChild<QLineEdit *>(u"query"_s)->setText(u"???????"_s);
    if (!shownResult.wait(60'000))
        return 1;
    window.findChild<QComboBox *>(u"mode"_s)->setCurrentIndex(5);
    std::printf("%s; %s\n", qPrintable(child<QLabel>(window, "lastSearch")->text()),
                qPrintable(child<QLabel>(window, "due")->text()));

    benchDueQuiz(window);
    QTest::mouseClick(child<QPushButton>(window, "startQuiz"), Qt::LeftButton);
    benchAnswers(window, 200);
    return 0;
}
