#pragma once

#include "radio/PortAddress.h"

#include <QString>

#include <functional>
#include <optional>

class Prompts;

// Opens the serial server's port at `baud` and closes it again: empty when
// that worked, else what the user reads ("Cannot reach mast-3:4001:
// connection refused.").
QString TryNetworkPort(const PortAddress &address, qint32 baud);

using NetworkPortTrial = std::function<QString(const PortAddress &address, qint32 baud)>;

// The "Network port…" entry of the port list: asks for a serial server's
// address with the two forms explained, and tries it at `baud`. An address
// that cannot be read is said and asked for again; a server that cannot be
// opened is said, and kept only when the user wants it anyway. Returns the
// address to list; nullopt when the user cancelled.
std::optional<PortAddress> AskForNetworkPort(Prompts &prompts, qint32 baud,
                                             const NetworkPortTrial &trial = TryNetworkPort);
