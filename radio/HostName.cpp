/*
 * Reports host names longer than the DNS limit, whether given alone or taken from a typed network
 * address.
 */
#include "radio/HostName.h"

#include "util/ShownText.h"

namespace {
constexpr int kQuotedCharacters = 40;
} // namespace

QString LongHostNameProblem(const QString &host)
{
    if (host.size() <= kLongestHostName)
        return QString();
    return QStringLiteral("the host name \"%1\" has %2 characters; a host name has at most %3")
        .arg(QuotedExcerpt(host.left(kQuotedCharacters + 1), kQuotedCharacters))
        .arg(host.size())
        .arg(kLongestHostName);
}

QString LongHostNameInAddress(const QString &address)
{
    const QString text = address.trimmed();
    // Any scheme is accepted here, not only the two that ports use.
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return QString();
    QString host = text.mid(scheme + 3);
    // The port, when there is one, is what follows the last colon.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    // A trailing ']' marks a bracketed IPv6 host with no port, whose colons stay: "[::1]" is kept,
    // "[::1]:4000" becomes "[::1]".
    if (colon >= 0 && !host.endsWith(QLatin1Char(']')))
        host.truncate(colon);
    return LongHostNameProblem(host);
}
