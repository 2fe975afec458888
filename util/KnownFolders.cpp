/*
 * Per-user folder paths from QStandardPaths; neither function creates the folder it names.
 */
#include "util/KnownFolders.h"

#include <QDir>
#include <QStandardPaths>

QString SettingsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Corvane/TavoRadio"));
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
