#pragma once

#include "config/RadioConfiguration.h"

#include <QString>
#include <QStringList>

#include <optional>

class CliSession;

// A configuration file read for an upload or a verify, without a window to
// fill gaps from: every setting the upload writes must be in the file.
struct ConfigurationFileInput {
    // What the file gives, settings it lacks absent; none when the file or
    // a line of it cannot be read.
    std::optional<RadioConfiguration> read;
    // Empty when `read` may be used; otherwise "file-unreadable" or
    // "settings-missing", and the reason.
    QString errorCode;
    QString error;
    // "{file} may be cut short: …" when its last line has no line end; the
    // file is used all the same.
    QString warning;

    bool Usable() const { return errorCode.isEmpty(); }
};
ConfigurationFileInput ReadConfigurationInput(const QString &file);

// "Warning: {warning}" on stderr; nothing for an empty warning.
void PrintWarning(CliSession &session, const QString &warning);

// The same, with the reason on stderr; no value when the file cannot be
// read, a line of it cannot be read, or settings are missing.
std::optional<RadioConfiguration> ConfigurationInput(CliSession &session, const QString &file);

// The values the radio cannot hold, each also on stderr; none when it may
// be sent.
QStringList RadioProblems(CliSession &session, RadioConfiguration &configuration);

// The same as a verdict: false when nothing may be sent.
bool ConfigurationFitsRadio(CliSession &session, RadioConfiguration &configuration);

// Prints each FCC finding as a line of stdout.
void PrintFindings(CliSession &session, const QString &findings);
