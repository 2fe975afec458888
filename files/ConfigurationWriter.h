#pragma once

#include "config/RadioConfiguration.h"

#include <QString>
#include <QStringList>

// What a configuration file says about itself in its comment line.
struct ConfigurationFileStamp {
    QString versionText;
    QString dateTimeText;
    QString path; // the file's full path
};

// What the caller decides about a configuration file's contents.
struct ConfigurationFileOptions {
    // The caster password goes into the file only when asked for: a file
    // is shared and mailed, a backup is kept owner-only.
    bool includeCasterPassword = false;
};

// The lines of a configuration file, without line ends: the serial number,
// the stamp, every radio setting, the network bridge's values the
// configuration knows (when it carries any; the password only when
// `options` ask for it) and one line per channel that carries frequencies,
// rows 1 to 200. Numbers use "." as decimal point and no grouping whatever
// the user's locale, so a file opens the same everywhere.
QStringList ConfigurationFileLines(const RadioConfiguration &configuration, const ConfigurationFileStamp &stamp,
                                   const ConfigurationFileOptions &options = {});
// Whether those lines hold the caster password: asked for, and the
// configuration carries bridge values with a password. Such a file is the
// owner's alone, whoever writes it.
bool HoldsCasterPassword(const RadioConfiguration &configuration, const ConfigurationFileOptions &options);

// A channel's bandwidth as the file writes it: "25.0" for the 25 KHz code,
// "12.5" for the 12.5 KHz one, and "?7" for a code the program does not know
// (the radio's own value, kept so that it is neither lost nor sent as 12.5).
QString FileBandwidthText(quint8 code);
// The code a file's bandwidth field stands for: "?N" (N from 2 to 255) is
// that unknown code; any other text is 25 KHz when it starts with "2", else
// 12.5 KHz, as files have always been read ("5, 462.5" included). Raises
// VexrError for any other text that starts with "?" ("?256", "?-1", "?").
quint8 FileBandwidthCode(const QString &field);

// "1, 461.025000, 461.025000, 12.5": the grid row, TX and RX in MHz with six
// decimals, the bandwidth as 12.5 or 25.0.
QString ConfigurationChannelLine(int row, const ChannelRecord &record);
