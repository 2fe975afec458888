/*
 * Builds, parses and prints PortAddress values. Parse tries the COM form first, then lets
 * LongHostNameInAddress refuse a long host, then matches the network form, strips the brackets
 * from an IPv6 host and checks the port range before handing off to Com or Network. Any failure
 * gives a default None address, with the reason passed out through `fail`. Text, LogName,
 * FileNamePart and HostAndPort all derive from the same fields, adding brackets back around a host
 * that holds a colon. SameDeviceAs compares network addresses by port and host, ignoring their
 * kind.
 */
#include "radio/PortAddress.h"

#include "radio/HostName.h"
#include "util/ShownText.h"

#include <QRegularExpression>

namespace {
QString Scheme(PortAddress::Kind kind)
{
    return kind == PortAddress::Kind::Tcp ? QStringLiteral("tcp") : QStringLiteral("rfc2217");
}

QString HostPart(const QString &host)
{
    // A colon in the host would run into the port separator, so such a host is bracketed:
    // "fd00::7" with port 4001 becomes "[fd00::7]:4001".
    return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
}
} // namespace

PortAddress PortAddress::Com(int number)
{
    PortAddress a;
    a.m_kind = Kind::Com;
    a.m_com = number;
    return a;
}

PortAddress PortAddress::Network(Kind kind, const QString &host, quint16 port)
{
    PortAddress a;
    a.m_kind = kind;
    a.m_host = host;
    a.m_port = port;
    return a;
}

PortAddress PortAddress::Parse(const QString &text, int highestCom, QString *error)
{
    const QString t = text.trimmed();
    // The reason is stored only when the caller gave a place for it; the result is a None address
    // either way.
    const auto fail = [error](const QString &why) {
        if (error != nullptr)
            *error = why;
        return PortAddress();
    };
    // The prefix and the spaces after it are optional, so "7", "com7" and "COM 7" all give 7; at
    // most nine digits keep toInt inside int.
    static const QRegularExpression com(QStringLiteral("^(?:COM\\s*)?([0-9]{1,9})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch comMatch = com.match(t);
    if (comMatch.hasMatch()) {
        const int n = comMatch.captured(1).toInt();
        // "0" is refused here, and so is "COM 300" when highestCom is 256.
        if (n < 1 || n > highestCom)
            return fail(QStringLiteral("port numbers go from 1 to %1, not %2").arg(highestCom).arg(n));
        return Com(n);
    }
    // A non-empty result is itself the reason and is returned before the pattern is tried.
    const QString longHost = LongHostNameInAddress(t);
    if (!longHost.isEmpty())
        return fail(longHost);
    // Five digits let "99999" through the pattern; the range check below refuses it.
    static const QRegularExpression net(QStringLiteral("^(tcp|rfc2217)://(\\[[^\\]]*\\]|[^:/\\[\\]\\s]+):([0-9]{1,5})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = net.match(t);
    if (!m.hasMatch())
        return fail(QStringLiteral("\"%1\" is neither a port number (7, COM7) nor tcp://HOST:PORT or "
                                   "rfc2217://HOST:PORT")
                        .arg(QuotedExcerpt(t)));
    QString host = m.captured(2);
    if (host.startsWith(QLatin1Char('['))) {
        // Only the bare host is kept; HostPart adds the brackets back when printing.
        host = host.mid(1, host.size() - 2);
        // Hex digits, dots and at least one colon: "[::1]" passes, "[mast]" fails.
        static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
        if (!ipv6.match(host).hasMatch())
            return fail(QStringLiteral("\"%1\" is not an IPv6 address").arg(QuotedExcerpt(host)));
    }
    const int port = m.captured(3).toInt();
    if (port < 1 || port > 65535)
        return fail(QStringLiteral("network port numbers go from 1 to 65535, not %1").arg(port));
    const Kind kind = m.captured(1).compare(QLatin1String("tcp"), Qt::CaseInsensitive) == 0 ? Kind::Tcp : Kind::Rfc2217;
    return Network(kind, host, static_cast<quint16>(port));
}

QString PortAddress::Text() const
{
    switch (m_kind) {
    case Kind::None:
        return QString();
    case Kind::Com:
        return QStringLiteral("COM %1").arg(m_com);
    case Kind::Tcp:
    case Kind::Rfc2217:
        break;
    }
    return QStringLiteral("%1://%2").arg(Scheme(m_kind), HostAndPort());
}

QString PortAddress::HostAndPort() const
{
    return IsNetwork() ? QStringLiteral("%1:%2").arg(HostPart(m_host)).arg(m_port) : QString();
}

QString PortAddress::LogName() const
{
    return IsCom() ? QStringLiteral("COM%1").arg(m_com) : Text();
}

QString PortAddress::FileNamePart() const
{
    QString part = LogName();
    for (QChar &c : part) {
        if (c == QLatin1Char(':') || c == QLatin1Char('/') || c == QLatin1Char('[') || c == QLatin1Char(']'))
            c = QLatin1Char('_');
    }
    return part;
}

bool PortAddress::SameDeviceAs(const PortAddress &other) const
{
    // A COM or None address on either side needs full equality.
    if (!IsNetwork() || !other.IsNetwork())
        return *this == other;
    return m_port == other.m_port && m_host.compare(other.m_host, Qt::CaseInsensitive) == 0;
}
