#pragma once

#include "config/RadioConfiguration.h"
#include "radio/RegisterMap.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The radio's settings, one row each: where a RadioConfiguration holds it,
// the key a configuration file gives it, the key JSON gives it, the name
// messages give it, the register it lives in, and the values it takes.
// Files, JSON, the comparison of two configurations, the per-radio table,
// the checks and the download, upload and read-back steps walk these rows
// instead of naming the settings one by one; a new setting is one row (and
// its widget). The channel table and the identity are not settings: they
// have code of their own beside this.

enum class SettingId {
    WorkMode,
    CurrentChannel,
    Protocol,
    Fec,
    OutputPower,
    LinkRate,
    UartRate,
    CallSign,
    CallSignInterval,
    LowVoltageWarning,
    TxDisableVoltage,
    ServerType,
    ServerPort,
    ServerAddress,
    MountPoint,
    User,
    Password,
    Apn,
    Agent,
};

enum class SettingKind {
    List,    // an entry of its list, held as the wire value
    Number,  // a whole number within lowest..highest
    Flag,    // on or off
    Voltage, // volts with one decimal, held in tenths
    Text,    // text within the register's length
    Port,    // text of a whole number 1 to 65535
    Address, // text of a dotted IPv4 address
    Secret,  // text that is never shown
};

// Where one setting of a configuration is held: exactly one member is set.
struct SettingSlot {
    Setting<int> *number = nullptr; // List, Number, Voltage
    Setting<bool> *flag = nullptr;
    Setting<QString> *text = nullptr; // Text, Port, Address
    Setting<Secret> *secret = nullptr;

    bool IsAbsent() const;
    bool IsKnown() const;
    bool IsUnreadable() const;
    // Whether its register takes a text (a secret included), not a number.
    bool HoldsText() const { return text != nullptr || secret != nullptr; }
    // What the radio sent, when unreadable.
    QString Raw() const;
    // The value as a register takes it, when known: the number (a flag as
    // 0 or 1, a voltage in tenths) or the text (a secret revealed).
    int WireNumber() const;
    QString WireText() const;
    // Takes what a register read handed back, as the radio sent it.
    void Take(int number, const QString &text) const;
    // Takes the other slot's value, of the same setting, when it is known.
    void TakeKnown(const SettingSlot &from) const;
};

struct SettingRow {
    SettingId id;
    SettingKind kind;
    const char *fileKey; // as the file names it: CALLSIGNINT
    const char *jsonKey; // "callSignIntervalMinutes"
    QString label;       // as messages and the window name it
    RegisterId registerId;
    // The wire values or numbers it takes (tenths for a voltage).
    int lowest;
    int highest;
    // The list's labels, for a list; null otherwise. The first label stands
    // for `lowest`.
    const QStringList &(*labels)();
    // What an empty edit or an empty file value stands for, for a number
    // or a voltage; 0 otherwise.
    int emptyValue;
    bool bridge; // one of the network bridge's eight
    SettingSlot (*slot)(RadioConfiguration &c);
};

constexpr int kSettingCount = 19;

// In the order a configuration file writes them: the eleven radio settings
// (MODE ... TXVDISABLE), then the bridge's eight (NETTYPE ... NETAGENT).
const std::array<SettingRow, kSettingCount> &SettingRows();
const SettingRow &SettingRowOf(SettingId id);
// The row of a configuration file's key, or null.
const SettingRow *SettingRowByFileKey(const QString &fileKey);
// The row of the setting a register holds, or null.
const SettingRow *SettingRowByRegister(RegisterId id);

// What messages say a setting takes: "an entry of the list", "whole minutes
// from 0 to 255", ... (the texts of RadioLimits.h).
QString AllowedValuesOf(const SettingRow &row);

SettingSlot SlotOf(RadioConfiguration &c, const SettingRow &row);
// Only to read through: the slot of a configuration not to be changed.
SettingSlot SlotOf(const RadioConfiguration &c, const SettingRow &row);

// The radio's own orders, which are not the file's. The download reads the
// radio settings in `DownloadOrder` (the channel table and the identity
// after them); the upload writes, and the read-back reads, `WriteOrder`,
// then the bridge, then the channel table, then the current channel. The
// bridge goes in `BridgeOrder` everywhere.
const std::vector<SettingId> &DownloadOrder();
const std::vector<SettingId> &WriteOrder();
const std::vector<SettingId> &BridgeOrder();

// One read of the radio: a setting alone, or two read as a pair under one
// name (the voltages). `second` is null for a single read, and `pair` then
// means nothing.
struct SettingRead {
    const SettingRow *first;
    const SettingRow *second;
    RegisterPair pair;
};
// The reads that take `order` from the radio: a setting whose register the
// register map reads in a pair is read with its partner, at the place of
// the pair's first.
std::vector<SettingRead> ReadsOf(const std::vector<SettingId> &order);

// Whether an upload of a configuration writes this setting, and so reads it
// back: every one but a password the configuration does not give, which
// leaves the radio's own in place.
bool IsWrittenByUpload(const SettingRow &row, const SettingSlot &slot);

// Whether any of the bridge's eight is given, known or unreadable.
bool HasBridgeValues(const RadioConfiguration &c);
bool HasBridgeValues(const NetworkBridge &bridge);
