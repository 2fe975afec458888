#pragma once

#include <QtGlobal>

#include <array>

// Every register the programmer reads or writes, in one table. Each reader
// takes its letter and reply budget from here and each writer its write code
// and text length. Read letters and write codes are two numberings that only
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
    WarnVoltage,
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
    char write;         // code given to Tavo_Set; 0: never written
    RegisterValue value;
    int maxTextLength;  // characters a written text is cut to; 0: not cut
    bool secret;        // its value never shows in the log
};

constexpr int kRegisterCount = 29;

const std::array<RegisterInfo, kRegisterCount> &RegisterMap();
const RegisterInfo &Register(RegisterId id);
// The register a read letter names, or nullptr.
const RegisterInfo *RegisterByReadLetter(char letter);
