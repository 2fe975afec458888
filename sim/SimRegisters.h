#pragma once

#include <QList>
#include <QString>

namespace sim {

// How a register's value travels.
enum class ValueKind {
    Byte,     // one byte
    Word,     // 16-bit unsigned, big-endian
    Text,     // single-byte characters, no terminator
    Channels, // 9-byte channel records
};

// One register of the radio. Reads address it by `read`, writes by `write`:
// two numberings that agree only in places (the channel table is read with
// "r" and written with "q"; write "z" is the save command, not a register).
struct SimRegister {
    const char *key; // name in the state file
    char read;       // letter of a read request
    char write;      // code of a write, 0 when the radio takes no writes
    ValueKind kind;
    int capacity;    // the most value bytes a write may carry
};

// Write code of the command that stores the settings; it has no value.
constexpr char kSaveCode = 'z';
// The radio holds this many channel records; each is TX, RX (32-bit Hz,
// big-endian) and the bandwidth byte.
constexpr int kMaxChannels = 200;
constexpr int kChannelRecordSize = 9;

const QList<SimRegister> &SimRegisters();
const SimRegister *RegisterByRead(char letter);
const SimRegister *RegisterByWrite(char code);
const SimRegister *RegisterByKey(const QString &key);

} // namespace sim
