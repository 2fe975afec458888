#pragma once

#include "config/RadioConfiguration.h"

#include <QString>

#include <vector>

// The stable codes of the findings, for scripts (docs/cli-json.md); the
// messages are for people and keep the radio maker's wording.
namespace FccCode {
inline const QString kWideChannels = QStringLiteral("wide-channels");
inline const QString kCallSignInvalid = QStringLiteral("call-sign-invalid");
inline const QString kCallSignInterval = QStringLiteral("call-sign-interval");
inline const QString kTxIllegal = QStringLiteral("tx-illegal");
inline const QString kRxQuestionable = QStringLiteral("rx-questionable");
inline const QString kTxOffRaster = QStringLiteral("tx-off-raster");
inline const QString kRxOffRaster = QStringLiteral("rx-off-raster");
inline const QString kTxOutOfRange = QStringLiteral("tx-out-of-range");
inline const QString kRxOutOfRange = QStringLiteral("rx-out-of-range");
} // namespace FccCode

struct FccFinding {
    QString code;     // one of FccCode
    int channel = -1; // the channel (0..199) it is about; -1 for the settings and the 25 KHz count
    QString message;  // the line of the report
};

// Applies the fixed FCC plausibility rules to the call sign, its interval and
// every channel the table sends and returns the findings, one line each,
// joined by CR LF; empty when nothing was found. Shows "Check channel {c}"
// per channel through StatusLine and clears it at the end; the dummy
// programming frequency on channel 0 is noted in the log only. A call sign
// or interval that is not set is judged as empty and 0.
QString FccRuleCheck(const RadioConfiguration &configuration);

// The same check, each finding on its own, in the report's order (the 25 KHz
// count first); the same status line and log note.
std::vector<FccFinding> FccFindings(const RadioConfiguration &configuration);

// The report FccRuleCheck gives for these findings.
QString FccReportText(const std::vector<FccFinding> &findings);

// False inside the two bands closed to transmitting in the USA, true
// elsewhere, 0 included.
bool IsAllowedUsaFrequency(double hz);

// True when the frequency is not a whole number of channel steps (25 KHz
// when `wide`, 12.5 KHz otherwise) within a tolerance of 0.0001 step above.
// 0 passes.
bool IsOffChannelRaster(bool wide, double hz);
