/*
 * Holds the fixed table of the simulated radio's registers and finds an entry in it by read
 * letter, by write code or by state-file key. Each lookup scans the same table from the start and
 * returns a pointer into it, or nullptr when nothing matches. The read letters are all distinct,
 * and so are the nonzero write codes, so no lookup has two candidates.
 */
#include "sim/SimRegisters.h"

namespace sim {

namespace {
// Write code of registers that take no writes; RegisterByWrite refuses it before it searches.
constexpr char kReadOnly = 0;
// Voltage texts are a few characters ("11.5", " 9.5", "100.0").
constexpr int kVoltageCapacity = 8;
// Identity texts are set by the factory; the capacity only matters to writes.
constexpr int kNoWrites = 0;
} // namespace

const QList<SimRegister> &SimRegisters()
{
    // Built once on first call; the pointers the lookups return stay valid for the rest of the
    // program. The two numberings drift apart: 'v' reads protocols but writes warn_voltage. The
    // channel table's capacity is 200 × 9 = 1800 bytes.
    static const QList<SimRegister> registers = {
        {"power", 'd', 'd', ValueKind::Byte, 1},
        {"link_rate", 'e', 'e', ValueKind::Byte, 1},
        {"uart_rate", 'f', 'f', ValueKind::Byte, 1},
        {"channel", 'g', 'g', ValueKind::Byte, 1},
        {"protocol", 'h', 'h', ValueKind::Byte, 1},
        {"work_mode", 'i', 'i', ValueKind::Byte, 1},
        {"model", 'k', kReadOnly, ValueKind::Text, kNoWrites},
        {"firmware", 'l', kReadOnly, ValueKind::Text, kNoWrites},
        {"hardware", 'm', kReadOnly, ValueKind::Text, kNoWrites},
        {"serial", 'n', kReadOnly, ValueKind::Text, kNoWrites},
        {"max_freq", 'o', kReadOnly, ValueKind::Text, kNoWrites},
        {"min_freq", 'p', kReadOnly, ValueKind::Text, kNoWrites},
        {"channels", 'r', 'q', ValueKind::Channels, kMaxChannels * kChannelRecordSize},
        {"program_date", 's', kReadOnly, ValueKind::Text, kNoWrites},
        {"protocols", 'v', kReadOnly, ValueKind::Word, kNoWrites},
        {"warn_voltage", 'w', 'v', ValueKind::Text, kVoltageCapacity},
        {"tx_disable_voltage", 'x', 'w', ValueKind::Text, kVoltageCapacity},
        {"server_type", 'y', 'y', ValueKind::Byte, 1},
        {"server_port", 'z', 'A', ValueKind::Text, 5},
        {"server_address", 'A', 'B', ValueKind::Text, 50},
        {"mount_point", 'B', 'C', ValueKind::Text, 20},
        {"ntrip_user", 'C', 'D', ValueKind::Text, 15},
        {"ntrip_password", 'D', 'E', ValueKind::Text, 10},
        {"apn", 'E', 'F', ValueKind::Text, 20},
        {"agent", 'F', 'G', ValueKind::Text, 20},
        {"call_sign", 'G', 'H', ValueKind::Text, 16},
        {"call_sign_interval", 'H', 'I', ValueKind::Byte, 1},
        {"fec", 'I', 'J', ValueKind::Byte, 1},
    };
    return registers;
}

// An unknown letter, or 0, which no register reads by, gives nullptr.
const SimRegister *RegisterByRead(char letter)
{
    for (const SimRegister &r : SimRegisters())
        if (r.read == letter)
            return &r;
    return nullptr;
}

const SimRegister *RegisterByWrite(char code)
{
    // Needed because every read-only register has write code 0: without this check, code 0 would
    // find "model".
    if (code == kReadOnly)
        return nullptr;
    for (const SimRegister &r : SimRegisters())
        if (r.write == code)
            return &r;
    return nullptr;
}

// Exact, case-sensitive match against the state-file name.
const SimRegister *RegisterByKey(const QString &key)
{
    for (const SimRegister &r : SimRegisters())
        if (key == QLatin1String(r.key))
            return &r;
    return nullptr;
}

} // namespace sim
