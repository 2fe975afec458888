#pragma once

#include "config/RadioConfiguration.h"
#include "radio/RegisterMap.h"

#include <QString>

#include <array>

// The network bridge's eight values in one table: the file key each goes by,
// the name messages give it, its register and how its value is checked.
// Files, the comparison of two configurations, the per-radio table, the
// listing and the check all walk this table instead of naming the values
// one by one.

enum class BridgeValue {
    ServerType, // a list entry: 0 TCP, 1 NTRIP
    Port,       // text of a whole number 1 to 65535
    Address,    // text of a dotted IPv4 address
    Text,       // printable ASCII within the register's length
    Password,   // within the register's length; never shown
};

struct BridgeField {
    const char *fileKey; // "NETTYPE", ...
    QString label;       // as messages name it
    RegisterId registerId;
    BridgeValue kind;
    // The member for the text values; null for the server type and the
    // password, which have types of their own.
    Setting<QString> NetworkBridge::*text;
};

constexpr int kBridgeFieldCount = 8;

// In the order a configuration file writes them: NETTYPE, NETPORT,
// NETADDRESS, NETMOUNT, NETUSER, NETPASSWORD, NETAPN, NETAGENT. The radio is
// written in its own order, whatever this one.
const std::array<BridgeField, kBridgeFieldCount> &BridgeFields();

// The row of a file key ("NETUSER"), or null.
const BridgeField *BridgeFieldByKey(const QString &fileKey);

// Whether `field` of `n` is absent (nobody gave it).
bool BridgeValueAbsent(const NetworkBridge &n, const BridgeField &field);

// Whether any of the eight is given, known or unreadable.
bool HasBridgeValues(const NetworkBridge &n);
