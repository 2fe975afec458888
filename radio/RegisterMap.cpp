/*
 * Holds the static table of the radio's registers and the lookups over it. Each RegisterInfo gives
 * the read letter, the reply budget, the write code, the value kind, the text cut, whether the
 * value is secret, the allowed range, and the log texts for a read, a confirmation and a refusal.
 * kMap must follow RegisterId order, which is checked at compile time, so Register is a plain
 * index. Letter and pair lookups search the table in order. kPairs lists registers the radio
 * reports together, and RegisterValueNameOf turns a number into the word a log text puts at "%2".
 */
#include "radio/RegisterMap.h"

#include "radio/ValueRanges.h"
#include "radio/ValueTables.h"
#include "util/TextHelpers.h"

#include <cstddef>

namespace {
// Zero as a read letter means no read; RegisterByReadLetter never matches it.
constexpr char kNoRead = 0;
// The reply budget of a register the radio does not answer with a value.
constexpr int kNoReply = 0;
constexpr char kNoWrite = 0;
// The text cut of every register that is not text.
constexpr int kWhole = 0;
constexpr int kHighestDecivolts = 999; // four characters with one decimal
constexpr int kHighestByte = 255;
constexpr int kHighestWord = 65535;

using R = RegisterId;
using V = RegisterValue;
using N = RegisterValueName;

// A register that is only read: its value is the radio's own.
constexpr RegisterInfo ReadOnly(R id, char read, int budget, V value, const char *op, const char *shown)
{
    // The upper bound is the type's own limit: 65535 for Word, 255 otherwise. No write code, write
    // name, confirmation or refusal is given, so WriteValue refuses every such register.
    return {id, read, budget, kNoWrite, value, kWhole, false, 0, value == V::Word ? kHighestWord : kHighestByte,
            op, nullptr, N::None, shown, nullptr, nullptr};
}

// A text register: written as given, cut to `cut` characters.
constexpr RegisterInfo Text(R id, char read, char write, int cut, bool secret, const char *readOp,
                            const char *writeOp, const char *confirmation)
{
    // Every text register gets a reply budget of 100, a quoted "'%1'" read text and a 0..0 range;
    // text writes do not check the range.
    return {id, read, 100, write, V::Text, cut, secret, 0, 0, readOp, writeOp, N::None, "'%1'", confirmation,
            nullptr};
}

// Budgets are what the radio's replies need plus room: 14 for one byte, 16
// for the frequency texts, 25 for short texts, 100 for the rest, 2100 for 200
// channel records.
constexpr std::array<RegisterInfo, kRegisterCount> kMap{{
    {R::TxPowerLevel, 'd', 14, 'd', V::Byte, kWhole, false, 0, kHighestPowerLevel,
     "Tavo_GetTxPowerLevel", "Tavo_SetTxPowerLevel", N::PowerLevel,
     "%2", nullptr, " !Tavo_SetTxPowerLevel!? Bad power selection: '%1'"},
    {R::LinkRate, 'e', 14, 'e', V::Byte, kWhole, false, 0, kHighestRateIndex,
     "Tavo_GetLinkRate", "Tavo_SetLinkRate", N::LinkRate,
     "%1 (%2 bps)", "Set Over-the-Air Link Rate to %2 bits-per-second.", " !Tavo_SetLinkRate bad rate!?: %1"},
    {R::UartRate, 'f', 14, 'f', V::Byte, kWhole, false, 0, kHighestRateIndex,
     "Tavo_GetUARTRate", "Tavo_SetUARTRate", N::UartRate,
     "%1 (%2 BPS)", "Set UART Rate to %2 baud:", " !Tavo_SetUARTRate bad rate!?: %1"},
    // A byte would carry -1 as 255: refused rather than sent wrapped.
    {R::CurrentChannel, 'g', 14, 'g', V::Byte, kWhole, false, 0, kHighestChannelNumber,
     "Tavo_GetCurrentChannelNumber", "Tavo_SetCurrentChannelNumber", N::None,
     "%1", "Set channel to %1", " !Tavo_SetCurrentChannelNumber bad channel!?: %1"},
    {R::Protocol, 'h', 14, 'h', V::Byte, kWhole, false, kFirstProtocol, kLastProtocol,
     "Tavo_GetProtocol", "Tavo_SetProtocol", N::Protocol,
     "%1 %2", "Set protocol to %1 (%2)", " !Tavo_SetProtocol bad protocol selection!?: %1"},
    {R::WorkMode, 'i', 14, 'i', V::Byte, kWhole, false, 0, kHighestWorkMode,
     "Tavo_GetRadioWorkMode", "Tavo_SetWorkMode", N::WorkMode,
     "%1 %2", "Set WorkMode to %1 (%2)", " !Tavo_SetWorkMode bad mode selection!?: %1"},
    ReadOnly(R::ModelName, 'k', 100, V::Text, "Tavo_GetModelName", "'%1'"),
    ReadOnly(R::FirmwareVersion, 'l', 25, V::Text, "Tavo_GetVersions", "'%1'"),
    ReadOnly(R::HardwareVersion, 'm', 25, V::Text, "Tavo_GetVersions", "'%1'"),
    ReadOnly(R::SerialNumber, 'n', 25, V::Text, "Tavo_GetSerialNumber", "'%1'"),
    ReadOnly(R::MaxFrequency, 'o', 16, V::Text, "Tavo_GetMinMaxFrequencies", "'%1'"),
    ReadOnly(R::MinFrequency, 'p', 16, V::Text, "Tavo_GetMinMaxFrequencies", "'%1'"),
    {R::ChannelTable, 'r', 2100, 'q', V::Channels, kWhole, false, 0, 0,
     "Tavo_GetChannels", "Tavo_SetChannels", N::None, nullptr, nullptr, nullptr},
    ReadOnly(R::LastProgramDate, 's', 25, V::Text, "Tavo_GetLastProgramDate", "'%1'"),
    ReadOnly(R::SupportedProtocols, 'v', 25, V::Word, "Tavo_GetSupportProtocol", "'%1'"),
    {R::LowVoltageWarning, 'w', 100, 'v', V::Voltage, kWhole, false, 0, kHighestDecivolts,
     "Tavo_GetWarnDisableVoltage", "Tavo_SetWarnVoltage", N::None,
     "'%1'", "Set Warning Voltage to %1", " !Tavo_SetWarnVoltage bad voltage!?: %1"},
    {R::TxDisableVoltage, 'x', 100, 'w', V::Voltage, kWhole, false, 0, kHighestDecivolts,
     "Tavo_GetWarnDisableVoltage", "Tavo_SetTxDisableVoltage", N::None,
     "'%1'", "Set Tx Disable Voltage to %1", " !Tavo_SetTxDisableVoltage bad voltage!?: %1"},
    {R::ServerType, 'y', 100, 'y', V::Byte, kWhole, false, 0, kHighestServerType,
     "Tavo_GetServerType", "Tavo_SetServerType", N::ServerType,
     "'%1'", "Set network server type to %1", " !Tavo_SetServerType?! Bad server type: %1"},
    Text(R::ServerPort, 'z', 'A', 5, false, "Tavo_GetServerPort", "Tavo_SetServerPort",
         "Set network server port to %1"),
    Text(R::ServerAddress, 'A', 'B', 50, false, "Tavo_GetServerAddress", "Tavo_SetServerAddress",
         "Set network server address to %1"),
    Text(R::MountPoint, 'B', 'C', 20, false, "Tavo_GetServerMountPoint", "Tavo_SetServerMountPoint",
         "Set network Mountpoint to %1"),
    Text(R::NtripUser, 'C', 'D', 15, false, "Tavo_GetServerUser", "Tavo_SetServerUser", "Set network User to %1"),
    Text(R::NtripPassword, 'D', 'E', 10, true, "Tavo_GetServerPassword", "Tavo_SetServerPassword",
         "Set network Password to %1"),
    Text(R::CellularApn, 'E', 'F', 20, false, "Tavo_GetServerAPN", "Tavo_SetServerAPN", "Set network APN to %1"),
    Text(R::ClientAgent, 'F', 'G', 20, false, "Tavo_GetServerAgent", "Tavo_SetServerAgent",
         "Set network Client Agent to %1"),
    Text(R::CallSign, 'G', 'H', 16, false, "Tavo_GetFCCID", "Tavo_SetFCCID", "Set FCC ID to %1"),
    {R::CallSignInterval, 'H', 100, 'I', V::Byte, kWhole, false, 0, kHighestCallSignInterval,
     "Tavo_GetFCCIDInterval", "Tavo_SetFCCIDInterval", N::None,
     "'%1'", "Set FCC interval to %1", " !Tavo_SetFCCIDInterval bad interval!?: %1"},
    {R::Fec, 'I', 100, 'J', V::Byte, kWhole, false, 0, 1,
     "Tavo_GetFEC", "Tavo_SetFEC", N::OnOff,
     "%2", "Set FEC to %2", " !Tavo_SetFEC bad value!?: %1"},
    {R::SaveSettings, kNoRead, kNoReply, 'z', V::None, kWhole, false, 0, 0,
     nullptr, "Tavo_SaveSettings", N::None, nullptr, nullptr, nullptr},
}};

// The table is listed in the order of RegisterId, so a lookup is an index.
constexpr bool InIdOrder()
{
    for (int i = 0; i < kRegisterCount; ++i) {
        if (static_cast<int>(kMap[i].id) != i)
            return false;
    }
    return true;
}
// A register moved or added out of order fails the build instead of making Register return the
// wrong entry.
static_assert(InIdOrder(), "the register map must list the registers in the order of RegisterId");

// The radio's own orders: the warning before the disable voltage, the
// firmware before the hardware, the minimum ("p") before the maximum ("o").
constexpr std::array<RegisterPairInfo, 3> kPairs{{
    {RegisterPair::Voltages, "Tavo_GetWarnDisableVoltage", R::LowVoltageWarning, "Warn", R::TxDisableVoltage, "TxDisable",
     " Tavo_GetWarnDisableVoltage Warning: '%1', TxDisable: '%2'"},
    {RegisterPair::Versions, "Tavo_GetVersions", R::FirmwareVersion, "Firmware", R::HardwareVersion, "Hardware",
     " Tavo_GetVersions Hardware: '%2', Firmware: '%1'"},
    {RegisterPair::FrequencyRange, "Tavo_GetMinMaxFrequencies", R::MinFrequency, "Min", R::MaxFrequency, "Max",
     " Tavo_GetMinMaxFrequencies Min: '%1', Max: '%2'"},
}};
} // namespace

const std::array<RegisterInfo, kRegisterCount> &RegisterMap()
{
    return kMap;
}

const RegisterInfo &Register(RegisterId id)
{
    // There is no bounds check; `id` must be below kRegisterCount.
    return kMap[static_cast<std::size_t>(id)];
}

const RegisterInfo *RegisterByReadLetter(char letter)
{
    // Without this test, 0 would find SaveSettings, whose read letter is kNoRead.
    if (letter == kNoRead)
        return nullptr;
    // The read letters in the table are all distinct, so at most one entry matches.
    for (const RegisterInfo &r : kMap) {
        if (r.read == letter)
            return &r;
    }
    return nullptr;
}

const RegisterPairInfo &RegisterPairOf(RegisterPair pair)
{
    // Indexed by the enum's value, so kPairs must stay in RegisterPair order.
    return kPairs[static_cast<std::size_t>(pair)];
}

const RegisterPairInfo *RegisterPairWith(RegisterId id)
{
    // No register is in two pairs; a register in none gives nullptr.
    for (const RegisterPairInfo &p : kPairs) {
        if (p.first == id || p.second == id)
            return &p;
    }
    return nullptr;
}

QString RegisterValueNameOf(RegisterValueName name, int value)
{
    // LinkRate and UartRate give their rates as digits, OnOff treats any nonzero value as on, and
    // ServerType shows every value but 0 as NTRIP.
    switch (name) {
    case RegisterValueName::PowerLevel:
        return PowerLevelName(value);
    case RegisterValueName::LinkRate:
        return QString::number(LinkRateBitsPerSecond(value));
    case RegisterValueName::UartRate:
        return QString::number(UartRateBaud(value));
    case RegisterValueName::Protocol:
        return ProtocolName(value);
    case RegisterValueName::WorkMode:
        return WorkModeName(value);
    case RegisterValueName::OnOff:
        return BoolToOnOff(value != 0);
    case RegisterValueName::ServerType:
        return value == 0 ? QStringLiteral("TCP") : QStringLiteral("NTRIP");
    case RegisterValueName::None:
        break;
    }
    // Reached only for None: an empty "%2".
    return {};
}
