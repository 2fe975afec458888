#pragma once

#include "config/RadioConfiguration.h"

#include <QJsonObject>

// The configuration as the --json documents show it (docs/cli-json.md,
// "Configuration"): typed values, rates in baud, voltages in volts,
// frequencies in Hz. A setting that is absent or unreadable, or a list
// value outside its list, is null: a script must never mistake a gap for a
// value. The network password is left out altogether, not even whether one
// is set.
QJsonObject ConfigurationJson(const RadioConfiguration &configuration);
