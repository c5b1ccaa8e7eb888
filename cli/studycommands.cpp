#include "studycommands.h"

#include "cardbox.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace Raveridizi::StudyCommands {

namespace {

QString cards(qsizetype count)
{
    return count == 1 ? u"1 card"_s : u"%1 cards"_s.arg(count);
}

// One line a list and quiz kind, in aligned columns:
//   enable1.txt  anagrams  12 due today, 30 tomorrow
QByteArray dueTable(const std::vector<Cardbox::DueCount> &counts)
{
    qsizetype listWidth = 0;
    qsizetype kindWidth = 0;
    qsizetype countWidth = 0;
    for (const Cardbox::DueCount &count : counts) {
        listWidth = std::max(listWidth, count.list.size());
        kindWidth = std::max(kindWidth, quizKindName(count.kind).size());
        countWidth = std::max(countWidth, QString::number(count.today).size());
    }
    QString table;
    for (const Cardbox::DueCount &count : counts) {
        table += u"%1  %2  %3 due today, %4 tomorrow\n"_s.arg(count.list, -int(listWidth))
                     .arg(quizKindName(count.kind), -int(kindWidth))
                     .arg(count.today, int(countWidth))
                     .arg(count.tomorrow);
    }
    return forTerminal(table).toUtf8();
}

} // namespace

void study(const CommandLine &line, Outcome &outcome)
{
    // Qt SQL loads its SQLite driver as a plugin, which takes an application
    // object; the other commands start without one.
    int argc = 1;
    char name[] = "raveridizi-cli";
    char *argv[] = { name, nullptr };
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);

    Cardbox cardbox(line.isSet(u"cardbox"_s) ? line.value(u"cardbox"_s) : Cardbox::defaultFileName());
    if (!cardbox.notice().isEmpty())
        outcome.errorOutput += forTerminal(CommandLine::programName + u": "_s + cardbox.notice()).toUtf8() + '\n';
    const bool importing = line.isSet(u"import"_s);
    const bool exporting = line.isSet(u"export"_s);
    if (importing) {
        const QString fileName = line.value(u"import"_s);
        const qsizetype changed = cardbox.importFrom(fileName);
        outcome.write(forTerminal(u"%1 added or replaced from %2\n"_s.arg(cards(changed), fileName)).toUtf8());
    }
    if (exporting) {
        const QString fileName = line.value(u"export"_s);
        cardbox.exportTo(fileName);
        outcome.write(forTerminal(u"%1 exported to %2\n"_s.arg(cards(cardbox.size()), fileName)).toUtf8());
    }
    if (importing || exporting)
        return;
    const std::vector<Cardbox::DueCount> counts = cardbox.dueCounts(QDateTime::currentDateTimeUtc());
    outcome.write(counts.empty() ? QByteArray("Nothing is due: the cardbox is empty.\n") : dueTable(counts));
}

} // namespace Raveridizi::StudyCommands
