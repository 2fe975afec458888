/*
 * Holds one row per setting that binds it to its kind, file and JSON keys, field label, register,
 * range and the place in a RadioConfiguration where its value lives. A row's slot function returns
 * a SettingSlot with one pointer set for the row's kind, and the slot's methods dispatch on
 * whichever pointer that is. Lookups go by id, file key or register. The download, write and
 * bridge orders fix which settings each pass touches, and ReadsOf turns an order into register
 * reads.
 */
#include "config/SettingsCatalogue.h"

#include "config/ConfigurationCheck.h"
#include "config/RadioLimits.h"
#include "radio/ValueRanges.h"
#include "radio/ValueTables.h"

#include <cstddef>

namespace {
using K = SettingKind;
using S = SettingId;
using R = RegisterId;

// Each row's slot sets only the pointer of its kind; the others stay null, which is how the
// SettingSlot methods tell the kinds apart.
SettingSlot Number(Setting<int> &s)
{
    SettingSlot slot;
    slot.number = &s;
    return slot;
}

SettingSlot Text(Setting<QString> &s)
{
    SettingSlot slot;
    slot.text = &s;
    return slot;
}

// Lists, then whole numbers and texts: the kinds say how each is read from a
// file, checked, shown and sent.
const std::array<SettingRow, kSettingCount> kRows{{
    {S::WorkMode, K::List, "MODE", "workMode", FieldName::kRadioMode, R::WorkMode, 0, kHighestWorkMode,
     &WorkModeLabels, 0, false, [](RadioConfiguration &c) { return Number(c.settings.workMode); }},
    {S::CurrentChannel, K::Number, "CHANNEL", "currentChannel", FieldName::kCurrentChannel, R::CurrentChannel, 0,
     kHighestChannelNumber, nullptr, kEmptyCurrentChannel, false,
     [](RadioConfiguration &c) { return Number(c.settings.currentChannel); }},
    {S::Protocol, K::List, "PROTOCOL", "protocol", FieldName::kProtocol, R::Protocol, kFirstProtocol, kLastProtocol,
     &ProtocolLabels, 0, false, [](RadioConfiguration &c) { return Number(c.settings.protocol); }},
    {S::Fec, K::Flag, "FEC", "fec", FieldName::kFec, R::Fec, 0, 1, nullptr, 0, false,
     [](RadioConfiguration &c) {
         // Fec is the flag row, so WireNumber sends it as 1 or 0 and Take sets it true for any
         // nonzero read.
         SettingSlot slot;
         slot.flag = &c.settings.fec;
         return slot;
     }},
    {S::OutputPower, K::List, "OUTPOWER", "outputPower", FieldName::kOutputPower, R::TxPowerLevel, 0,
     kHighestPowerLevel, &PowerLevelLabels, 0, false,
     [](RadioConfiguration &c) { return Number(c.settings.outputPower); }},
    {S::LinkRate, K::List, "LINKRATE", "linkRate", FieldName::kLinkRate, R::LinkRate, 0, kHighestRateIndex,
     &LinkRateLabels, 0, false, [](RadioConfiguration &c) { return Number(c.settings.linkRate); }},
    {S::UartRate, K::List, "UART", "uartRate", FieldName::kUartRate, R::UartRate, 0, kHighestRateIndex,
     &UartRateLabels, 0, false, [](RadioConfiguration &c) { return Number(c.settings.uartRate); }},
    {S::CallSign, K::Text, "CALLSIGN", "callSign", FieldName::kCallSign, R::CallSign, 0, 0, nullptr, 0, false,
     [](RadioConfiguration &c) { return Text(c.settings.callSign); }},
    {S::CallSignInterval, K::Number, "CALLSIGNINT", "callSignIntervalMinutes", FieldName::kCallSignInterval,
     R::CallSignInterval, 0, kHighestCallSignInterval, nullptr, kEmptyCallSignInterval, false,
     [](RadioConfiguration &c) { return Number(c.settings.callSignInterval); }},
    {S::LowVoltageWarning, K::Voltage, "LOWVWARN", "lowVoltageWarningVolts", FieldName::kLowVoltageWarning,
     R::LowVoltageWarning, 0, kHighestDecivolts, nullptr, kEmptyWarningDecivolts, false,
     [](RadioConfiguration &c) { return Number(c.settings.lowVoltageWarning); }},
    {S::TxDisableVoltage, K::Voltage, "TXVDISABLE", "txDisableVolts", FieldName::kTxDisableVoltage,
     R::TxDisableVoltage, 0, kHighestDecivolts, nullptr, kEmptyTxDisableDecivolts, false,
     [](RadioConfiguration &c) { return Number(c.settings.txDisableVoltage); }},
    {S::ServerType, K::List, "NETTYPE", "serverType", FieldName::kServerType, R::ServerType, 0, kHighestServerType,
     &ServerTypeLabels, 0, true, [](RadioConfiguration &c) { return Number(c.network.serverType); }},
    {S::ServerPort, K::Port, "NETPORT", "port", FieldName::kServerPort, R::ServerPort, 0, 0, nullptr, 0, true,
     [](RadioConfiguration &c) { return Text(c.network.serverPort); }},
    {S::ServerAddress, K::Address, "NETADDRESS", "address", FieldName::kServerAddress, R::ServerAddress, 0, 0,
     nullptr, 0, true, [](RadioConfiguration &c) { return Text(c.network.serverAddress); }},
    {S::MountPoint, K::Text, "NETMOUNT", "mountPoint", FieldName::kMountPoint, R::MountPoint, 0, 0, nullptr, 0, true,
     [](RadioConfiguration &c) { return Text(c.network.mountPoint); }},
    {S::User, K::Text, "NETUSER", "user", FieldName::kUser, R::NtripUser, 0, 0, nullptr, 0, true,
     [](RadioConfiguration &c) { return Text(c.network.user); }},
    {S::Password, K::Secret, "NETPASSWORD", nullptr, FieldName::kPassword, R::NtripPassword, 0, 0, nullptr, 0, true,
     [](RadioConfiguration &c) {
         // The password row has no JSON key, so the JSON listing skips it; its slot holds the
         // secret pointer that WireText reveals.
         SettingSlot slot;
         slot.secret = &c.network.password;
         return slot;
     }},
    {S::Apn, K::Text, "NETAPN", "apn", FieldName::kApn, R::CellularApn, 0, 0, nullptr, 0, true,
     [](RadioConfiguration &c) { return Text(c.network.apn); }},
    {S::Agent, K::Text, "NETAGENT", "agent", FieldName::kAgent, R::ClientAgent, 0, 0, nullptr, 0, true,
     [](RadioConfiguration &c) { return Text(c.network.agent); }},
}};

// A null pointer is not absent, so a slot's state is decided by the one pointer it sets.
template <typename T>
bool Absent(const Setting<T> *s)
{
    return s != nullptr && s->IsAbsent();
}
} // namespace

bool SettingSlot::IsAbsent() const
{
    return Absent(number) || Absent(flag) || Absent(text) || Absent(secret);
}

bool SettingSlot::IsKnown() const
{
    return (number != nullptr && number->IsKnown()) || (flag != nullptr && flag->IsKnown())
           || (text != nullptr && text->IsKnown()) || (secret != nullptr && secret->IsKnown());
}

bool SettingSlot::IsUnreadable() const
{
    return !IsAbsent() && !IsKnown();
}

QString SettingSlot::Raw() const
{
    // Falls through to the secret pointer, so it needs a slot with some pointer set, as each row's
    // slot has.
    if (number != nullptr)
        return number->Raw();
    if (flag != nullptr)
        return flag->Raw();
    if (text != nullptr)
        return text->Raw();
    return secret->Raw();
}

int SettingSlot::WireNumber() const
{
    // Reads the value whatever its state, so callers use it only for known slots; a text or secret
    // slot gives 0.
    if (flag != nullptr)
        return flag->Value() ? 1 : 0;
    return number != nullptr ? number->Value() : 0;
}

QString SettingSlot::WireText() const
{
    // Reveals the password's text; a number or flag slot gives an empty text.
    if (secret != nullptr)
        return secret->Value().Reveal();
    return text != nullptr ? text->Value() : QString();
}

// Stores what the radio returned: the number for number slots, nonzero as true for the flag, and
// the read text for text and secret slots. Each assignment replaces the whole Setting, making it
// known and dropping any raw text.
void SettingSlot::Take(int value, const QString &read) const
{
    if (number != nullptr)
        *number = value;
    else if (flag != nullptr)
        *flag = value != 0;
    else if (text != nullptr)
        *text = read;
    else
        *secret = Secret(read);
}

void SettingSlot::TakeKnown(const SettingSlot &from) const
{
    // An absent or unreadable source leaves the target as it was. `from` must be a slot of the
    // same row, since only the target's pointer kind is checked before the source's pointer is
    // dereferenced.
    if (!from.IsKnown())
        return;
    if (number != nullptr)
        *number = *from.number;
    else if (flag != nullptr)
        *flag = *from.flag;
    else if (text != nullptr)
        *text = *from.text;
    else
        *secret = *from.secret;
}

const std::array<SettingRow, kSettingCount> &SettingRows()
{
    return kRows;
}

const SettingRow &SettingRowOf(SettingId id)
{
    return kRows[static_cast<std::size_t>(id)];
}

const SettingRow *SettingRowByFileKey(const QString &fileKey)
{
    // Linear search over the few rows; the first row whose file key matches wins, and null comes
    // back when none does.
    for (const SettingRow &row : kRows) {
        if (fileKey == QLatin1String(row.fileKey))
            return &row;
    }
    return nullptr;
}

const SettingRow *SettingRowByRegister(RegisterId id)
{
    for (const SettingRow &row : kRows) {
        if (row.registerId == id)
            return &row;
    }
    return nullptr;
}

QString AllowedValuesOf(const SettingRow &row)
{
    switch (row.kind) {
    case SettingKind::List:
        return AllowedListEntry();
    case SettingKind::Number:
        // CurrentChannel and CallSignInterval are the only Number rows, so any other Number row is
        // worded as an interval.
        return row.id == SettingId::CurrentChannel ? AllowedChannelNumbers() : AllowedInterval();
    case SettingKind::Flag:
        return QStringLiteral("Y or N");
    case SettingKind::Voltage:
        return AllowedVoltages();
    default:
        return AllowedText(Register(row.registerId).maxTextLength);
    }
}

SettingSlot SlotOf(RadioConfiguration &c, const SettingRow &row)
{
    return row.slot(c);
}

SettingSlot SlotOf(const RadioConfiguration &c, const SettingRow &row)
{
    // The slot's pointers are only read through by callers holding a const
    // configuration.
    return row.slot(const_cast<RadioConfiguration &>(c)); // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

const std::vector<SettingId> &DownloadOrder()
{
    static const std::vector<SettingId> order = {
        S::WorkMode, S::CurrentChannel, S::Protocol, S::Fec, S::OutputPower, S::LinkRate,
        S::UartRate, S::CallSign, S::CallSignInterval, S::LowVoltageWarning, S::TxDisableVoltage,
    };
    return order;
}

const std::vector<SettingId> &WriteOrder()
{
    // Same as the download order without the current channel; ProblemsForRadio checks that one
    // separately, against the channel table being sent.
    static const std::vector<SettingId> order = {
        S::WorkMode, S::Protocol, S::Fec, S::OutputPower, S::LinkRate, S::UartRate,
        S::CallSign, S::CallSignInterval, S::LowVoltageWarning, S::TxDisableVoltage,
    };
    return order;
}

const std::vector<SettingId> &BridgeOrder()
{
    // Differs from the table order: address comes before port, and agent before APN.
    static const std::vector<SettingId> order = {
        S::ServerType, S::ServerAddress, S::ServerPort, S::MountPoint, S::User, S::Password, S::Agent, S::Apn,
    };
    return order;
}

std::vector<SettingRead> ReadsOf(const std::vector<SettingId> &order)
{
    std::vector<SettingRead> reads;
    for (SettingId id : order) {
        const SettingRow &row = SettingRowOf(id);
        // A register with no partner is read alone, with no second row.
        const RegisterPairInfo *pair = RegisterPairWith(row.registerId);
        if (pair == nullptr) {
            reads.push_back({&row, nullptr, RegisterPair::Voltages});
            continue;
        }
        // The row of a pair's second register adds no read of its own; it rides on the read added
        // for the first register's row. For a pair (A, B), the order A, B gives one read carrying
        // both rows, and an order listing B without A reads B nowhere.
        if (pair->first != row.registerId)
            continue;
        const SettingRow *second = SettingRowByRegister(pair->second);
        reads.push_back({&row, second, pair->pair});
    }
    return reads;
}

bool IsWrittenByUpload(const SettingRow &row, const SettingSlot &slot)
{
    // Every non-secret row is written; the password only when it is not absent.
    return row.kind != SettingKind::Secret || !slot.IsAbsent();
}

bool HasBridgeValues(const RadioConfiguration &c)
{
    for (const SettingRow &row : kRows) {
        // A known or unreadable bridge value counts; the enabled flag does not.
        if (row.bridge && !SlotOf(c, row).IsAbsent())
            return true;
    }
    return false;
}

bool HasBridgeValues(const NetworkBridge &bridge)
{
    // Only bridge rows are asked, so the default identity, settings and channels of this temporary
    // configuration do not change the answer.
    RadioConfiguration c;
    c.network = bridge;
    return HasBridgeValues(c);
}

// SettingRowOf indexes kRows by the id's value, so this ties the last id to the array size of
// kSettingCount rows.
static_assert(static_cast<int>(SettingId::Agent) + 1 == kSettingCount, "one row per setting");
