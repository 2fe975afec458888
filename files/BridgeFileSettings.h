#pragma once

#include "config/RadioConfiguration.h"
#include "files/FileSettings.h"

#include <QList>
#include <QString>

// The network bridge's values as the configuration file names and writes
// them: NETTYPE, NETPORT, NETADDRESS, NETMOUNT, NETUSER, NETPASSWORD,
// NETAPN, NETAGENT, in that order. The server type goes by its list label
// ("1 - NTRIP"), the texts as they are.
//
// The password's entry carries its state but never its text: only the
// writer asks for the password itself, and only when told to.
QList<FileSetting> BridgeFileSettings(const NetworkBridge &bridge);

// Sets the bridge value a file's "KEY=value" line names, as the file reader
// does: an empty value is an empty text, and for the server type, like any
// list, a value the list does not hold and an empty one leave it absent.
// Any bridge key marks the configuration as one that carries bridge values.
// False when the key is not a bridge key.
bool ApplyBridgeSetting(NetworkBridge &bridge, const QString &key, const QString &value);

// The keys, in the file's order.
QStringList BridgeFileKeys();
