/*
 * Checks the network bridge's values before an upload and provides the text tests the check relies
 * on. BridgeProblems puts the bridge into an otherwise default configuration and runs Problem over
 * each setting row marked as a bridge row. Problem chooses the test from the row's kind and from
 * its register's maximum text length, and returns one message or empty text. An absent or
 * unreadable value gets its own message, which takes the place of the general "cannot be sent"
 * message.
 */
#include "config/BridgeCheck.h"

#include "config/SettingsCatalogue.h"
#include "config/RadioLimits.h"
#include "radio/HostName.h"
#include "radio/ValueRanges.h"

namespace {
constexpr int kHighestTcpPort = 65535;
constexpr int kIpv4Parts = 4;
constexpr int kHighestIpv4Part = 255;

bool AllDigits(const QString &text)
{
    // An empty text fails, so an empty port is rejected and "1..2.3" fails at its empty part.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Only ASCII digits pass; other Unicode digits are rejected.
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
QString Problem(const RadioConfiguration &c, const SettingRow &row)
{
    // The register's maximum length bounds the text kinds; list values ignore it.
    const int length = Register(row.registerId).maxTextLength;
    const SettingSlot slot = SlotOf(c, row);
    if (row.kind == SettingKind::List) {
        const Setting<int> &value = *slot.number;
        // Unlike the password, an absent list value is a problem.
        if (value.IsAbsent())
            return NotSetText(row.label, AllowedListEntry());
        if (value.IsUnreadable())
            return CannotSend(row.label, value.Raw(), AllowedListEntry());
        // Both bounds are inclusive.
        if (value.Value() < row.lowest || value.Value() > row.highest)
            return CannotSend(row.label, QString::number(value.Value()), AllowedListEntry());
        return {};
    }
    if (row.kind == SettingKind::Secret) {
        // Absent leaves the radio's password as it is. The password is
        // never quoted, not even in an error.
        if (slot.IsKnown() && !FitsTextRegister(slot.WireText(), length))
            return QStringLiteral("%1 cannot be sent to the radio: %2.").arg(row.label, AllowedText(length));
        return {};
    }
    const Setting<QString> &value = *slot.text;
    QString allowed;
    bool fits = false;
    switch (row.kind) {
    case SettingKind::Port:
        allowed = AllowedPort();
        // The length limit is checked together with the port test; a leading zero is accepted
        // here, so "02101" passes as 2101.
        fits = value.IsKnown() && value.Value().size() <= length && IsServerPortText(value.Value());
        break;
    case SettingKind::Address:
        // A host-name problem has a message of its own and is returned before the address test
        // runs.
        if (value.IsKnown() && !LongHostNameProblem(value.Value()).isEmpty())
            return QStringLiteral("%1: %2.").arg(row.label, LongHostNameProblem(value.Value()));
        allowed = AllowedAddress();
        fits = value.IsKnown() && value.Value().size() <= length && IsDottedIpv4(value.Value());
        break;
    default:
        allowed = AllowedAscii(length);
        // IsPrintableAscii applies the length limit itself.
        fits = value.IsKnown() && IsPrintableAscii(value.Value(), length);
        break;
    }
    // fits is false for both absent and unreadable values, so these two tests must come before the
    // final one to give their own messages.
    if (value.IsAbsent())
        return NotSetText(row.label, allowed);
    if (value.IsUnreadable())
        return CannotSend(row.label, value.Raw(), allowed);
    return fits ? QString() : CannotSend(row.label, value.Value(), allowed);
}
} // namespace

bool IsServerPortText(const QString &text)
{
    if (!AllDigits(text))
        return false;
    bool ok = false;
    // The ok flag catches overflow: "99999999999" is all digits but toInt fails, so it is
    // rejected.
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
        // 0x20 (blank) to 0x7E are allowed; the size is counted in UTF-16 units.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QStringList BridgeProblems(const NetworkBridge &bridge)
{
    // Problem reads values only through SlotOf, so the rest of the default configuration plays no
    // part.
    RadioConfiguration c;
    c.network = bridge;
    QStringList problems;
    // Messages come in the order of SettingRows, one at most per row.
    for (const SettingRow &row : SettingRows()) {
        if (!row.bridge)
            continue;
        const QString problem = Problem(c, row);
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}
