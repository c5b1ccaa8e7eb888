// How long the window's thread is held by a definition far longer than any
// real entry, as a DICT server or the dictionary service may send: 1, 10 and
// 30 MiB, as one line, one paragraph of words, a long headword and many
// numbered senses. For the main window, from the text given to the panel
// (sensesThatFit() for offline text, boundedText() for the service's) until
// the panel is painted; for the word tools' panel, the text made on its
// lookup thread (panelText()), then, held separately, setting it and
// painting the panel in its scroll area. Prints the median and the slowest
// of a few runs.

#include "benchstats.h"
#include "definitionlabel.h"
#include "definitionpanel.h"
#include "settings.h"
#include "tform1.h"
#include "tform2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using Raveridizi::DefinitionLabel;
using Raveridizi::DefinitionPanel;

namespace {

constexpr qsizetype MiB = 1024 * 1024;

QString words(qsizetype size)
{
    const QString word = u"lorem "_s;
    QString text;
    text.reserve(size);
    while (text.size() + word.size() <= size)
        text += word;
    return text;
}

QString numberedSenses(qsizetype size, const QString &end)
{
    QString text = u"RUN"_s + end;
    text.reserve(size);
    for (int n = 1; text.size() < size; ++n)
        text += u"%1. (verb) move fast by using one's feet, with one foot off the ground at any given time"_s.arg(n) + end;
    return text;
}

struct Shape
{
    const char *name;
    std::function<QString(qsizetype, const QString &end)> make;
};

const Shape shapes[] = {
    { "one line", [](qsizetype size, const QString &end) { return u"RUN"_s + end + QString(size, u'w'); } },
    { "one paragraph of words", [](qsizetype size, const QString &end) { return u"RUN"_s + end + words(size); } },
    { "a headword", [](qsizetype size, const QString &end) { return QString(size, u'R') + end + u"1. (verb) run"_s; } },
    { "numbered senses", numberedSenses },
};

double heldMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *panel, const char *shape, qsizetype size, std::vector<double> ms)
{
    std::printf("%-28s %-24s %3lld MiB: held median %7.1f ms, slowest %7.1f ms\n", panel, shape,
                static_cast<long long>(size / MiB), median(ms), percentile(ms, 99));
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
    DefinitionLabel *label = Form1->Label1;

    auto *panel = new DefinitionPanel(Raveridizi::Settings{});
    QScrollArea area;
    area.setWidget(panel);
    area.setWidgetResizable(true);
    area.resize(300, 500);
    area.show();

    constexpr int runs = 3;
    for (const qsizetype size : { 1 * MiB, 10 * MiB, 30 * MiB }) {
        for (const Shape &shape : shapes) {
            const QString crlf = shape.make(size, u"\r\n\r\n"_s);
            const QString offline = DefinitionLabel::literalText(crlf);
            std::vector<double> sensesMs, serviceMs, madeMs, panelMs;
            for (int run = 0; run < runs; ++run) {
                sensesMs.push_back(heldMs([&] {
                    label->setText(label->sensesThatFit(offline, u"run"_s));
                    label->repaint();
                }));
                serviceMs.push_back(heldMs([&] {
                    label->setText(DefinitionLabel::boundedText(crlf, u"run"_s));
                    label->repaint();
                }));
                const QString lf = shape.make(size, u"\n\n"_s);
                QString shown;
                madeMs.push_back(heldMs([&] { shown = DefinitionPanel::panelText(lf, u"run"_s); }));
                panelMs.push_back(heldMs([&] {
                    panel->setText(shown);
                    QCoreApplication::processEvents(); // the scroll area lays the panel out
                    area.repaint();
                }));
                panel->clear();
            }
            report("main window, offline text", shape.name, size, sensesMs);
            report("main window, service text", shape.name, size, serviceMs);
            report("word tools, lookup thread", shape.name, size, madeMs);
            report("word tools, window", shape.name, size, panelMs);
        }
    }
    delete Form2;
    delete Form1;
    return 0;
}
