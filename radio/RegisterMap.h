#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Every register the programmer reads or writes, in one table: how each is
// asked for and written on the wire, what its values may be, and what the
// log says of it. The radio's one read and one write of a value go by this
// table alone. Read letters and write codes are two numberings that only
// agree in places: the channel table is read with "r" and written with "q",
// write "z" saves the settings while read "z" returns the server port, and
// so on. Nothing derives one from the other.

// How a value travels on the wire.
enum class RegisterValue {
    Byte,     // one byte
    Word,     // 16-bit unsigned, big-endian
    Text,     // single-byte characters, no terminator
    Voltage,  // text of a number of volts with one decimal
    Channels, // 9-byte channel records
    None,     // a command without a value
};

// The name the log gives a number beside it ("%2" in the log texts).
enum class RegisterValueName {
    None,
    PowerLevel, // "High"
    LinkRate,   // bits per second
    UartRate,   // baud
    Protocol,   // "CHCNav"
    WorkMode,   // "Network Bridge"
    OnOff,      // "ON" for any value but 0
    ServerType, // "TCP", "NTRIP"
};

enum class RegisterId {
    TxPowerLevel,
    LinkRate,
    UartRate,
    CurrentChannel,
    Protocol,
    WorkMode,
    ModelName,
    FirmwareVersion,
    HardwareVersion,
    SerialNumber,
    MaxFrequency,
    MinFrequency,
    ChannelTable,
    LastProgramDate,
    SupportedProtocols,
    LowVoltageWarning,
    TxDisableVoltage,
    ServerType,
    ServerPort,
    ServerAddress,
    MountPoint,
    NtripUser,
    NtripPassword,
    CellularApn,
    ClientAgent,
    CallSign,
    CallSignInterval,
    Fec,
    SaveSettings,
};

struct RegisterInfo {
    RegisterId id;
    char read;          // letter of a read request; 0: never read
    int replyBudget;    // bytes a read reply is expected to hold; 0: never read
    char write;         // code given to SendWrite; 0: never written
    RegisterValue value;
    int maxTextLength;  // characters a written text is cut to; 0: not cut
    bool secret;        // its value never shows in the log
    // The numbers a write takes (voltages in tenths of a volt); anything
    // else is refused with `refusal`, "%1" the number.
    int lowest;
    int highest;
    // What the status line and the log call a read and a write.
    const char *readOp;  // "Tavo_GetLinkRate"
    const char *writeOp; // "Tavo_SetLinkRate"
    RegisterValueName name;
    // The log line of a read value after " {readOp}: ", and the one after a
    // write; "%1" the value (a text as sent), "%2" its name. A null
    // confirmation logs nothing after the write.
    const char *readShown;
    const char *confirmation;
    const char *refusal;
};

constexpr int kRegisterCount = 29;

const std::array<RegisterInfo, kRegisterCount> &RegisterMap();
const RegisterInfo &Register(RegisterId id);
// The register a read letter names, or nullptr.
const RegisterInfo *RegisterByReadLetter(char letter);

// Two registers the radio is asked for under one name, one header and one
// closing line: the voltage thresholds, the versions, the frequency range.
enum class RegisterPair { Voltages, Versions, FrequencyRange };

struct RegisterPairInfo {
    RegisterPair pair;
    const char *op;         // "Tavo_GetWarnDisableVoltage"
    RegisterId first;       // read first
    const char *firstName;  // " !{op} {name} failed!"
    RegisterId second;
    const char *secondName;
    // The closing line, "%1" the first value and "%2" the second.
    const char *shown;
};

const RegisterPairInfo &RegisterPairOf(RegisterPair pair);
// The pair a register is read in, or null when it is read alone.
const RegisterPairInfo *RegisterPairWith(RegisterId id);

// The name the log gives `value` of a register.
QString RegisterValueNameOf(RegisterValueName name, int value);
