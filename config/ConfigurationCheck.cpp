/*
 * Collects, as message texts, every value of a radio configuration that an upload could not write.
 * ProblemsForRadio checks the write-order settings through their catalogue rows, then the bridge
 * values when enabled, then the channel table, and last the current channel, whose upper bound
 * depends on how many channels the table sends. Each check first asks Present, so an absent or
 * unreadable value yields one message and is never range-checked.
 */
#include "config/ConfigurationCheck.h"

#include "config/BridgeCheck.h"
#include "config/RadioLimits.h"
#include "config/SettingsCatalogue.h"
#include "config/ValueText.h"
#include "radio/RegisterMap.h"
#include "util/TextHelpers.h"

namespace {

// Callers test the value only when this returns true; an unreadable value is quoted by its raw
// text, since it has no value to show.
template <typename T>
bool Present(QStringList &problems, const QString &field, const Setting<T> &s, const QString &allowed)
{
    if (s.IsAbsent()) {
        problems << NotSetText(field, allowed);
        return false;
    }
    if (s.IsUnreadable()) {
        problems << CannotSend(field, s.Raw(), allowed);
        return false;
    }
    return true;
}

void CheckRange(QStringList &problems, const QString &field, const Setting<int> &s, int low, int high,
                const QString &allowed)
{
    if (Present(problems, field, s, allowed) && (s.Value() < low || s.Value() > high))
        problems << CannotSend(field, QString::number(s.Value()), allowed);
}

void CheckText(QStringList &problems, const QString &field, const Setting<QString> &s, RegisterId id)
{
    // The length limit comes from the register, so the message states the same limit the check
    // applies.
    const int length = Register(id).maxTextLength;
    const QString allowed = AllowedText(length);
    if (Present(problems, field, s, allowed) && !FitsTextRegister(s.Value(), length))
        problems << CannotSend(field, s.Value(), allowed);
}

void CheckVoltage(QStringList &problems, const QString &field, const Setting<int> &s)
{
    // The range is in tenths of a volt: 999 passes and 1000 fails, and the failing value is quoted
    // as a dotted decimal through DecivoltsText.
    if (Present(problems, field, s, AllowedVoltages()) && (s.Value() < 0 || s.Value() > kHighestDecivolts))
        problems << CannotSend(field, DecivoltsText(s.Value(), QLatin1Char('.')), AllowedVoltages());
}

// One radio setting of `c` against what its register takes.
void CheckSetting(QStringList &p, const RadioConfiguration &c, const SettingRow &row)
{
    const SettingSlot slot = SlotOf(c, row);
    switch (row.kind) {
    case SettingKind::List:
    case SettingKind::Number:
        CheckRange(p, row.label, *slot.number, row.lowest, row.highest, AllowedValuesOf(row));
        break;
    case SettingKind::Flag:
        Present(p, row.label, *slot.flag, AllowedValuesOf(row));
        break;
    case SettingKind::Voltage:
        CheckVoltage(p, row.label, *slot.number);
        break;
    default:
        // In the write order the only text row is the call sign, and each catalogue row sets just
        // the slot pointer of its kind.
        CheckText(p, row.label, *slot.text, row.registerId);
        break;
    }
}

void CheckChannels(QStringList &problems, const Setting<ChannelTable> &s)
{
    const QString allowed = QStringLiteral("at most %1 channels").arg(kChannelCount);
    if (!Present(problems, FieldName::kChannelTable, s, allowed))
        return;
    const ChannelTable &table = s.Value();
    // A count outside 0 to kChannelCount ends the check before any record is read, so the loop
    // below runs only for counts within that range.
    if (table.count < 0 || table.count > kChannelCount) {
        problems << CannotSend(FieldName::kChannelTable, QString::number(table.count), allowed);
        return;
    }
    for (int i = 0; i < table.count; ++i) {
        const ChannelRecord &r = table.records[i];
        if (r.txHz > kHighestWireHz)
            problems << CannotSend(FieldName::Frequency(i, true), PlainMHzText(r.txHz), AllowedFrequencies());
        if (r.rxHz > kHighestWireHz)
            problems << CannotSend(FieldName::Frequency(i, false), PlainMHzText(r.rxHz), AllowedFrequencies());
        // Only the two known bandwidth codes pass; any other code is reported by its number.
        if (r.bandwidth != kBandwidthCode25 && r.bandwidth != kBandwidthCode12_5) {
            problems << CannotSend(QStringLiteral("Channel CH %1 bandwidth").arg(IntToZeroPadded(i, 3)),
                                   QString::number(r.bandwidth), QStringLiteral("12.5 or 25 KHz"));
        }
    }
}

} // namespace

QString FieldName::Frequency(int channel, bool transmit)
{
    return QStringLiteral("Channel CH %1 %2 frequency")
        .arg(IntToZeroPadded(channel, 3), transmit ? QStringLiteral("TX") : QStringLiteral("RX"));
}

QStringList ProblemsForRadio(const RadioConfiguration &c)
{
    QStringList p;
    // The current channel is not in the write order; it is checked at the end against the table.
    for (SettingId id : WriteOrder())
        CheckSetting(p, c, SettingRowOf(id));
    // A configuration without bridge values leaves the radio's as they are.
    if (c.network.enabled)
        p << BridgeProblems(c.network);
    CheckChannels(p, c.channels);
    // The current channel must name a channel the table sends; without one,
    // the radio keeps its own table, and any channel number may be its.
    const int sent = c.channels.IsKnown() ? c.channels.Value().count : 0;
    // Example: a table of 8 records allows 0 to 7, while an absent table or one of 0 records
    // allows 0 to kHighestChannelNumber; min caps a count above kChannelCount, which CheckChannels
    // has already reported.
    const int highest = sent > 0 ? std::min(sent, kChannelCount) - 1 : kHighestChannelNumber;
    CheckRange(p, FieldName::kCurrentChannel, c.settings.currentChannel, 0, highest,
               sent > 0 ? QStringLiteral("a channel of the table, 0 to %1").arg(highest)
                        : QStringLiteral("a channel of the radio's own table, 0 to %1").arg(highest));
    return p;
}
