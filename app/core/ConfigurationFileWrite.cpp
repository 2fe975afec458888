/*
 * Writes a configuration file atomically, stamped with the program version, the local time and its
 * own path. Caller notes go just after the stamp, and a file holding the caster password is
 * written readable by its owner only.
 */
#include "app/core/ConfigurationFileWrite.h"

#include "app/core/VersionText.h"
#include "files/LocalDateTime.h"
#include "files/TextFileLines.h"
#include "filewrite/SafeWrite.h"

#include <QDateTime>
#include <QLocale>

void WriteConfigurationFile(const RadioConfiguration &configuration, const QString &path,
                            const ConfigurationFileOptions &options, const QStringList &notes)
{
    const ConfigurationFileStamp stamp{VersionText(),
                                       LocalDateTimeText(QDateTime::currentDateTime(), QLocale::system()), path};
    QStringList lines = ConfigurationFileLines(configuration, stamp, options);
    // Lines 1 and 2 are the SN line and the stamp.
    for (qsizetype i = 0; i < notes.size(); ++i)
        lines.insert(2 + i, notes.at(i));
    WriteFileAtomically(path, TextFileBytes(lines),
                        HoldsCasterPassword(configuration, options) ? FileReaders::OwnerOnly : FileReaders::AsUsual);
}
