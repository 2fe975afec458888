#pragma once

#include "config/RadioConfiguration.h"

#include <QString>

#include <optional>

class CliSession;

// The configuration a file gives an upload or a verify, without a window
// to fill gaps from: every setting the upload writes must be in the file.
// No value, with the reasons on stderr, when the file cannot be read, a
// line of it cannot be read, or settings are missing.
std::optional<RadioConfiguration> ConfigurationInput(CliSession &session, const QString &file);

// The values the radio cannot hold, each on stderr. False when there are
// any: nothing may be sent.
bool ConfigurationFitsRadio(CliSession &session, RadioConfiguration &configuration);

// Prints each FCC finding as a line of stdout.
void PrintFindings(CliSession &session, const QString &findings);
