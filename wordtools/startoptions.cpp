#include "startoptions.h"

#include "errors.h"

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

QueryMode modeNamed(const QString &name)
{
    for (const QueryMode mode : queryModes) {
        if (name.compare(queryModeName(mode), Qt::CaseInsensitive) == 0)
            return mode;
    }
    throw Error(u"Unknown mode '%1': it must be anagram, subanagram, pattern, hooks or judge."_s.arg(name));
}

} // namespace

StartOptions readStartOptions(const QStringList &arguments)
{
    StartOptions options;
    bool queryGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!optionsEnded && argument == u"--"_s) {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == u"--mode"_s || argument.startsWith(u"--mode="_s))) {
            const bool joined = argument.startsWith(u"--mode="_s);
            if (!joined && i + 1 == arguments.size())
                throw Error(u"Missing MODE after --mode."_s);
            options.mode = modeNamed(joined ? argument.sliced(7) : arguments[++i]);
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            throw Error(u"Unknown option '%1'."_s.arg(argument));
        } else if (std::exchange(queryGiven, true)) {
            throw Error(u"Unexpected argument '%1': the query is one argument (quote it)."_s.arg(argument));
        } else {
            options.query = argument;
        }
    }
    return options;
}

} // namespace Raveridizi
