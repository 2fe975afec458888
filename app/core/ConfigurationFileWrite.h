#pragma once

#include "config/RadioConfiguration.h"
#include "files/ConfigurationWriter.h"

#include <QString>
#include <QStringList>

// Writes a configuration file from a configuration, all or nothing; the
// caster password only when `options` ask for it, and then in a file only
// its owner may read (0600, an existing file narrowed); `notes` are comment
// lines (each starting with ";") put after the stamp line. Raises
// FileWriteError when the file cannot be written.
void WriteConfigurationFile(const RadioConfiguration &configuration, const QString &path,
                            const ConfigurationFileOptions &options = {}, const QStringList &notes = {});
