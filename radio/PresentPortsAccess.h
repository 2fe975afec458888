#pragma once

#include "radio/SerialAccess.h"

#include <QString>

#include <vector>

// What this process may do with the ports present on this machine.

// The devices behind the ports that "Load COMs" would list, each once.
std::vector<SerialDeviceAccess> ProbeSerialDevices();

// The hint for the ports of this machine; always empty on Windows.
QString SerialGroupHint();
