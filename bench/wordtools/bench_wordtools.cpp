// The word-tools window as the user meets it, on the bundled list, through
// the real window (offscreen):
//   - from the last keystroke of a query to the result list painted, median
//     and 90th percentile of repeated runs (the keystroke before it is undone
//     and redone each run, untimed);
//   - from creating the window to a usable one: shown, and for the tools
//     window its list read so that a query can be answered, beside the main
//     window's time to shown.
// Whole-process start on a desktop: bench/wordtools/startup.sh; peak memory
// of the two programs: bench/wordtools/memory.sh.

#include "benchstats.h"
#include "resultmodel.h"
#include "tform1.h"
#include "tform2.h"
#include "wordtoolswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using Raveridizi::QueryMode;
using Raveridizi::WordToolsWindow;

namespace {

template <typename Window>
double startToShown(const std::function<Window *()> &make, const std::function<bool(Window *)> &usable)
{
    QElapsedTimer timer;
    timer.start();
    Window *window = make();
    window->show();
    if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitFor([&] { return usable(window); }))
        std::printf("window never became usable\n");
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    delete window;
    return ms;
}

void keystrokeToPaint(WordToolsWindow &window, QueryMode mode, const QString &query, int runs)
{
    auto *field = window.findChild<QLineEdit *>(u"query"_s);
    auto *view = window.findChild<QTableView *>(u"results"_s);
    window.findChild<QComboBox *>(u"mode"_s)->setCurrentIndex(int(mode));
    QSignalSpy shown(&window, &WordToolsWindow::resultShown);
    const auto waitShown = [&] {
        if (!shown.wait(5000))
            std::printf("no result\n");
        QCoreApplication::processEvents();
        shown.clear();
    };
    field->setText(query.chopped(1));
    waitShown();
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, query.back().toLatin1());
        waitShown();
        view->viewport()->repaint();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = window.model()->rowCount();
        QTest::keyClick(field, Qt::Key_Backspace);
        waitShown();
    }
    std::printf("%-10s %-8s %7d rows: median %6.2f ms, 90%% %6.2f ms\n",
                qPrintable(window.findChild<QComboBox *>(u"mode"_s)->currentText()), qPrintable(query),
                rows, median(ms), percentile(ms, 90));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings folder of its own: no definition service is asked.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QDir::setCurrent(QStringLiteral(RAVERIDIZI_DATA_DIR));

    const int starts = 11;
    std::vector<double> main;
    std::vector<double> tools;
    std::vector<double> toolsShown;
    for (int i = 0; i < starts; ++i) {
        main.push_back(startToShown<TForm1>(
            [] {
                Form1 = new TForm1;
                Form2 = new TForm2(Form1);
                return Form1;
            },
            [](TForm1 *) { return true; }));
        tools.push_back(startToShown<WordToolsWindow>([] { return new WordToolsWindow; },
                                                      [](WordToolsWindow *w) { return bool(w->runner()->index()); }));
        toolsShown.push_back(startToShown<WordToolsWindow>([] { return new WordToolsWindow; },
                                                           [](WordToolsWindow *) { return true; }));
    }
    std::printf("start to usable: main window %.1f ms; word tools shown %.1f ms, with the list read %.1f ms "
                "(medians of %d)\n",
                median(main), median(toolsShown), median(tools), starts);

    WordToolsWindow window;
    window.resize(720, 480);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return bool(window.runner()->index()); }))
        return 1;
    const int runs = 41;
    keystrokeToPaint(window, QueryMode::Anagram, u"retains"_s, runs);
    keystrokeToPaint(window, QueryMode::Pattern, u"??a?e"_s, runs);
    keystrokeToPaint(window, QueryMode::Hooks, u"at"_s, runs);
    keystrokeToPaint(window, QueryMode::Pattern, u"*"_s, runs);
    return 0;
}
