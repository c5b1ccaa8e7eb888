// The markup window as the user meets it: from the click on "Markup" until
// the window has been painted, for answers of several shapes, through the
// real windows (offscreen). The answer is put into the window first, as the
// definition request does. Prints the median and the slowest of a few runs.

#include "benchstats.h"
#include "tform1.h"
#include "tform2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the click until the window is exposed and its first
// paint is done; the window is closed again from inside the modal showing.
double openOnce()
{
    QElapsedTimer timer;
    double ms = 0;
    QTimer::singleShot(0, Form2, [&] {
        if (QTest::qWaitForWindowExposed(Form2))
            QCoreApplication::processEvents();
        ms = double(timer.nsecsElapsed()) / 1e6;
        Form2->close();
    });
    timer.start();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return ms;
}

void measure(const char *shape, const QString &answer)
{
    QElapsedTimer timer;
    timer.start();
    Form2->setAnswer(answer);
    const double setMs = double(timer.nsecsElapsed()) / 1e6;
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i)
        ms.push_back(openOnce());
    std::printf("%-34s %9lld characters: answer set in %7.1f ms; opened in median %6.1f ms, slowest %6.1f ms\n",
                shape, static_cast<long long>(answer.size()), setMs, median(ms), percentile(ms, 99));
}

QString lines(qsizetype size, qsizetype lineLength)
{
    QString line(lineLength - 1, u'w');
    line += u'\n';
    QString text;
    text.reserve(size);
    while (text.size() + line.size() <= size)
        text += line;
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);

    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();
    Form1->Button1->show();

    measure("a real-sized answer, 4 KB", lines(4096, 80));
    measure("one line of 20,000", QString(20'000, u'w'));
    measure("one line of 100,000", QString(100'000, u'w'));
    measure("one line of 32 Mi characters", QString(32 * 1024 * 1024, u'w'));
    measure("32 Mi characters in lines of 80", lines(32 * 1024 * 1024, 80));

    delete Form2;
    delete Form1;
    return 0;
}
