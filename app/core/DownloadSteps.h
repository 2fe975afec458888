#pragma once

#include "config/RadioConfiguration.h"

#include <functional>
#include <vector>

class TavoRadio;

// One step of a transfer: a register read or write; true when it went well.
using RadioStep = std::function<bool()>;

// The reads of a whole download into `c`, which must outlive them: the
// settings in the radio's own order, the channel table, the identity, and
// the network bridge's eight when `network`. `unknownFails` false: a value
// the program does not know is kept as read and not counted (a backup keeps
// the radio whole).
std::vector<RadioStep> DownloadSteps(TavoRadio &radio, RadioConfiguration &c, bool network, bool unknownFails = true);
// The network bridge's eight reads, in the radio's register order; marks
// `c` as a configuration with a bridge.
std::vector<RadioStep> BridgeReadSteps(TavoRadio &radio, RadioConfiguration &c, bool unknownFails);
