#pragma once

#include "config/RadioConfiguration.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The copy of a radio's configuration taken before an upload overwrites it.

// "Corvane/TavoRadio/backups" under the per-user data folder.
QString BackupFolder();

// A backup's full path in `folder`: SN_{serial}_{yyyyMMdd-HHmmss}.VexRadioConfig,
// the serial number made safe for a file name; a name already taken gets
// "-2", "-3"… so that a backup never replaces another.
QString BackupPath(const QString &folder, const QString &serialNumber, const QDateTime &when);

// Writes `configuration` (as a configuration file holds it, the caster
// password included) as a new backup in `folder` and returns its path. The
// folder is made the owner's alone (0700) and the file is created 0600.
// Raises VexrError when it cannot be written.
QString WriteBackup(const RadioConfiguration &configuration, const QString &folder);

// The channels of `table` with a frequency outside the radio's own range,
// `range` being "{min} to {max} MHz" as read from it; one text each, naming
// the channel and the frequency. `readable` turns false when the range is
// not in that form (then nothing is listed).
QStringList ChannelsOutsideRadioRange(const ChannelTable &table, const QString &range, bool &readable);
