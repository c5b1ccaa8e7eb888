// The word check as the user meets it: from Enter in the query box until the
// result list holds every item, on the bundled list, through the real window
// (offscreen). Prints the median and the fastest of repeated runs, and the
// first run of the process on its own, for a query with many hits ("E",
// containing lines listed) and for an exact-only check.

#include "mallocthresholds.h"
#include "listbox.h"
#include "tform1.h"
#include "tform2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double first;
    double median;
    double fastest;
    int items;
};

Figures measure(const QString &query, bool onlyExact, int runs)
{
    Form1->CheckBox1->setChecked(onlyExact);
    Form1->Edit1->setText(query);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(Form1->Edit1, Qt::Key_Return);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    return { first, ms[ms.size() / 2], ms.front(), Form1->ListBox1->count() };
}

} // namespace

int main(int argc, char *argv[])
{
    Raveridizi::keepResultMemoryInHeap(); // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings folder of its own: the checks below find no exact match, so
    // no definition is asked for.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QDir::setCurrent(QStringLiteral(RAVERIDIZI_DATA_DIR));

    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();

    const int runs = 31;
    const Figures many = measure(QStringLiteral("e"), false, runs);
    const Figures exact = measure(QStringLiteral("zymurgyx"), true, runs);
    std::printf("check \"E\", containing lines listed: %d items; first %.1f ms, median %.1f ms, fastest %.1f ms\n",
                many.items, many.first, many.median, many.fastest);
    std::printf("check \"ZYMURGYX\", exact only:        %d items; first %.2f ms, median %.2f ms, fastest %.2f ms\n",
                exact.items, exact.first, exact.median, exact.fastest);

    delete Form2;
    delete Form1;
    return 0;
}
