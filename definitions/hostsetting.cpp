#include "hostsetting.h"

#include "error.h"

#include <algorithm>

#include <arpa/inet.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// What is wrong with a value, or an empty text when nothing is.
QString fault(const QString &value, QString &scheme, QString &authority)
{
    if (value.isEmpty())
        return u"is empty"_s;
    // QSettings reads "a,b" as a list; the settings come joined by commas.
    if (value.contains(u','))
        return u"holds a list"_s;
    for (const QChar c : value) {
        if (c.isSpace())
            return u"holds white space"_s;
        if (!c.isPrint())
            return u"holds a character that cannot be printed"_s;
    }
    QString rest = value;
    if (const qsizetype end = rest.indexOf(u"://"_s); end >= 0) {
        scheme = rest.first(end).toLower();
        if (scheme != u"http"_s && scheme != u"https"_s)
            return u"names a scheme other than http or https"_s;
        rest = rest.sliced(end + 3);
    }
    if (rest.contains(u'@'))
        return u"holds user information"_s;
    if (rest.contains(u'#'))
        return u"holds a fragment"_s;
    if (rest.contains(u'?'))
        return u"holds a query"_s;
    if (rest.contains(u'/') || rest.contains(u'\\'))
        return u"holds a path"_s;
    if (rest.isEmpty())
        return u"names no host"_s;
    authority = rest;

    QString port;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        const QByteArray address = rest.mid(1, close - 1).toLatin1();
        in6_addr parsed{};
        if (close < 0 || ::inet_pton(AF_INET6, address.constData(), &parsed) != 1)
            return u"holds an IPv6 address that is not valid"_s;
        port = rest.sliced(close + 1);
    } else {
        if (rest.count(u':') > 1)
            return u"holds an IPv6 address without its brackets"_s;
        const qsizetype colon = rest.indexOf(u':');
        const QString host = colon < 0 ? rest : rest.first(colon);
        port = colon < 0 ? QString() : rest.sliced(colon);
        if (host.isEmpty())
            return u"names no host"_s;
        for (const QChar c : host) {
            if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
                return u"holds the character %1, which no host name has"_s.arg(
                    c.isPrint() ? u"\"%1\""_s.arg(c) : u"U+%1"_s.arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper());
        }
        // A final dot is a fully qualified name; any other empty label is not a name.
        if (host.startsWith(u'.') || host.contains(u".."_s))
            return u"has an empty name between dots"_s;
    }
    if (!port.isEmpty()) {
        bool isNumber = false;
        const uint number = port.sliced(1).toUInt(&isNumber);
        const bool digitsOnly = port.size() <= 6 && std::all_of(port.begin() + 1, port.end(), [](QChar c) {
                                    return c >= u'0' && c <= u'9';
                                });
        if (!port.startsWith(u':') || !isNumber || !digitsOnly || number < 1 || number > 65535)
            return u"has a port that is not a number from 1 to 65535"_s;
    }
    return {};
}

} // namespace

HostSetting checkedHostSetting(QStringView name, const QString &value, const QString &fileName)
{
    QString scheme;
    QString authority;
    const QString why = fault(value, scheme, authority);
    if (!why.isEmpty()) {
        throw Error(u"The setting %1 in %2 must name a host, optionally with a port and after http:// or "
                    "https://, but it %3"_s.arg(name, fileName, why));
    }
    return { scheme.toLatin1(), authority.toUtf8() };
}

} // namespace Raveridizi
