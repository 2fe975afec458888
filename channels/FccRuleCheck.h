#pragma once

#include <QString>

class ChannelGridModel;

// The values of the window's edits that the check reads (and, for the
// current channel, the button writes back).
struct FccFormValues {
    QString callSign;
    QString callSignInterval;
    QString currentChannel;
};

// Applies the fixed FCC plausibility rules to the call sign, its interval and
// every channel of the grid and returns the findings, one line each, joined
// by CR LF; empty when nothing was found. Changes no setting. Shows
// "Check channel {c}" per row through StatusLine and clears it at the end;
// the dummy programming frequency on channel 0 is noted in the log only.
QString FCCRuleCheck(const ChannelGridModel &grid, const FccFormValues &form);

// False inside the two bands closed to transmitting in the USA, true
// elsewhere, 0 included.
bool IsAllowedUSAFrequency(double hz);

// True when the frequency is not a whole number of channel steps (25 KHz for
// a bandwidth text starting with "2", 12.5 KHz otherwise) within a tolerance
// of 0.0001 step above. 0 and negative frequencies pass.
bool IsOffChannelRaster(const QString &bandwidth, double hz);
