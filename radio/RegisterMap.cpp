#include "radio/RegisterMap.h"

#include <cstddef>

namespace {
constexpr char kNoRead = 0;
constexpr int kNoReply = 0;
constexpr char kNoWrite = 0;
constexpr int kWhole = 0;

using R = RegisterId;
using V = RegisterValue;

// Budgets are what the radio's replies need plus room: 14 for one byte, 16
// for the frequency texts, 25 for short texts, 100 for the rest, 2100 for 200
// channel records.
constexpr std::array<RegisterInfo, kRegisterCount> kMap{{
    // id                     read  budget  write     value        cut     secret
    {R::TxPowerLevel,          'd', 14,     'd',      V::Byte,     kWhole, false},
    {R::LinkRate,              'e', 14,     'e',      V::Byte,     kWhole, false},
    {R::UartRate,              'f', 14,     'f',      V::Byte,     kWhole, false},
    {R::CurrentChannel,        'g', 14,     'g',      V::Byte,     kWhole, false},
    {R::Protocol,              'h', 14,     'h',      V::Byte,     kWhole, false},
    {R::WorkMode,              'i', 14,     'i',      V::Byte,     kWhole, false},
    {R::ModelName,             'k', 100,    kNoWrite, V::Text,     kWhole, false},
    {R::FirmwareVersion,       'l', 25,     kNoWrite, V::Text,     kWhole, false},
    {R::HardwareVersion,       'm', 25,     kNoWrite, V::Text,     kWhole, false},
    {R::SerialNumber,          'n', 25,     kNoWrite, V::Text,     kWhole, false},
    {R::MaxFrequency,          'o', 16,     kNoWrite, V::Text,     kWhole, false},
    {R::MinFrequency,          'p', 16,     kNoWrite, V::Text,     kWhole, false},
    {R::ChannelTable,          'r', 2100,   'q',      V::Channels, kWhole, false},
    {R::LastProgramDate,       's', 25,     kNoWrite, V::Text,     kWhole, false},
    {R::SupportedProtocols,    'v', 25,     kNoWrite, V::Word,     kWhole, false},
    {R::WarnVoltage,           'w', 100,    'v',      V::Voltage,  kWhole, false},
    {R::TxDisableVoltage,      'x', 100,    'w',      V::Voltage,  kWhole, false},
    {R::ServerType,            'y', 100,    'y',      V::Byte,     kWhole, false},
    {R::ServerPort,            'z', 100,    'A',      V::Text,     5,      false},
    {R::ServerAddress,         'A', 100,    'B',      V::Text,     50,     false},
    {R::MountPoint,            'B', 100,    'C',      V::Text,     20,     false},
    {R::NtripUser,             'C', 100,    'D',      V::Text,     15,     false},
    {R::NtripPassword,         'D', 100,    'E',      V::Text,     10,     true},
    {R::CellularApn,           'E', 100,    'F',      V::Text,     20,     false},
    {R::ClientAgent,           'F', 100,    'G',      V::Text,     20,     false},
    {R::CallSign,              'G', 100,    'H',      V::Text,     16,     false},
    {R::CallSignInterval,      'H', 100,    'I',      V::Byte,     kWhole, false},
    {R::Fec,                   'I', 100,    'J',      V::Byte,     kWhole, false},
    {R::SaveSettings,          kNoRead, kNoReply, 'z', V::None,    kWhole, false},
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
static_assert(InIdOrder(), "the register map must list the registers in the order of RegisterId");
} // namespace

const std::array<RegisterInfo, kRegisterCount> &RegisterMap()
{
    return kMap;
}

const RegisterInfo &Register(RegisterId id)
{
    return kMap[static_cast<std::size_t>(id)];
}

const RegisterInfo *RegisterByReadLetter(char letter)
{
    if (letter == kNoRead)
        return nullptr;
    for (const RegisterInfo &r : kMap) {
        if (r.read == letter)
            return &r;
    }
    return nullptr;
}
