#include "config/BridgeCheck.h"

#include "config/BridgeFields.h"
#include "config/RadioLimits.h"
#include "radio/ValueRanges.h"

namespace {
constexpr int kHighestTcpPort = 65535;
constexpr int kIpv4Parts = 4;
constexpr int kHighestIpv4Part = 255;

bool AllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString AllowedPort()
{
    return QStringLiteral("a whole number from 1 to %1, digits only").arg(kHighestTcpPort);
}

QString AllowedAddress()
{
    return QStringLiteral("a dotted IPv4 address such as 192.0.2.10");
}

QString AllowedAscii(int maxLength)
{
    return QStringLiteral("at most %1 characters, each a printable ASCII letter, digit, sign or blank").arg(maxLength);
}

// The problem with one value, or an empty text.
QString Problem(const NetworkBridge &n, const BridgeField &field)
{
    const int length = Register(field.registerId).maxTextLength;
    if (field.kind == BridgeValue::ServerType) {
        const Setting<int> &type = n.serverType;
        if (type.IsAbsent())
            return NotSetText(field.label, AllowedListEntry());
        if (type.IsUnreadable())
            return CannotSend(field.label, type.Raw(), AllowedListEntry());
        if (type.Value() < 0 || type.Value() > kHighestServerType)
            return CannotSend(field.label, QString::number(type.Value()), AllowedListEntry());
        return {};
    }
    if (field.kind == BridgeValue::Password) {
        // Absent leaves the radio's password as it is. The password is
        // never quoted, not even in an error.
        if (n.password.IsKnown() && !FitsTextRegister(n.password.Value().Reveal(), length))
            return QStringLiteral("%1 cannot be sent to the radio: %2.").arg(field.label, AllowedText(length));
        return {};
    }
    const Setting<QString> &value = n.*field.text;
    QString allowed;
    bool fits = false;
    switch (field.kind) {
    case BridgeValue::Port:
        allowed = AllowedPort();
        fits = value.IsKnown() && value.Value().size() <= length && IsServerPortText(value.Value());
        break;
    case BridgeValue::Address:
        allowed = AllowedAddress();
        fits = value.IsKnown() && value.Value().size() <= length && IsDottedIpv4(value.Value());
        break;
    case BridgeValue::Text:
    case BridgeValue::ServerType:
    case BridgeValue::Password:
        allowed = AllowedAscii(length);
        fits = value.IsKnown() && IsPrintableAscii(value.Value(), length);
        break;
    }
    if (value.IsAbsent())
        return NotSetText(field.label, allowed);
    if (value.IsUnreadable())
        return CannotSend(field.label, value.Raw(), allowed);
    return fits ? QString() : CannotSend(field.label, value.Value(), allowed);
}
} // namespace

bool IsServerPortText(const QString &text)
{
    if (!AllDigits(text))
        return false;
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port >= 1 && port <= kHighestTcpPort;
}

bool IsDottedIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != kIpv4Parts)
        return false;
    for (const QString &part : parts) {
        // A leading zero reads as octal to some resolvers: "010" is 8 there.
        if (!AllDigits(part) || part.size() > 3 || (part.size() > 1 && part.front() == QLatin1Char('0')))
            return false;
        if (part.toInt() > kHighestIpv4Part)
            return false;
    }
    return true;
}

bool IsPrintableAscii(const QString &text, int maxLength)
{
    if (text.size() > maxLength)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QStringList BridgeProblems(const NetworkBridge &bridge)
{
    QStringList problems;
    for (const BridgeField &field : BridgeFields()) {
        const QString problem = Problem(bridge, field);
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}
