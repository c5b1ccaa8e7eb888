#include "programinfo.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace Raveridizi {

QString versionText(const QString &program)
{
    return u"%1 %2\n"
           "Copyright (C) 2026 Deruzazi\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n"_s.arg(program,
                                                                        QStringLiteral(RAVERIDIZI_VERSION));
}

QString bugReportLine()
{
    return u"Report bugs to <%1>.\n"_s.arg(QStringLiteral(RAVERIDIZI_BUG_ADDRESS));
}

std::optional<int> answerInformationOption(int argc, char **argv, const QString &program, const QString &help)
{
    if (argc < 2)
        return std::nullopt;
    const char *first = argv[1];
    QString text;
    if (std::strcmp(first, "-h") == 0 || std::strcmp(first, "--help") == 0)
        text = help + u'\n' + bugReportLine();
    else if (std::strcmp(first, "-v") == 0 || std::strcmp(first, "--version") == 0)
        text = versionText(program);
    else
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace Raveridizi
