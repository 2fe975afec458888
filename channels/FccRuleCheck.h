#pragma once

#include "config/RadioConfiguration.h"

#include <QString>

// Applies the fixed FCC plausibility rules to the call sign, its interval and
// every channel the table sends and returns the findings, one line each,
// joined by CR LF; empty when nothing was found. Shows "Check channel {c}"
// per channel through StatusLine and clears it at the end; the dummy
// programming frequency on channel 0 is noted in the log only. A call sign
// or interval that is not set is judged as empty and 0.
QString FccRuleCheck(const RadioConfiguration &configuration);

// False inside the two bands closed to transmitting in the USA, true
// elsewhere, 0 included.
bool IsAllowedUsaFrequency(double hz);

// True when the frequency is not a whole number of channel steps (25 KHz
// when `wide`, 12.5 KHz otherwise) within a tolerance of 0.0001 step above.
// 0 passes.
bool IsOffChannelRaster(bool wide, double hz);
