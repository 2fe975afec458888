#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The backups an upload leaves in the backups folder, as File > Open Backup
// lists them.
struct BackupEntry {
    QString path;
    QString serialNumber; // from the file's SN line
    QDateTime taken;      // from the file name; the file's time when the name has none
    QString model;        // from the file's "; Model: " line; empty in older backups
    int sequence = 1;     // 2, 3… for the "-2", "-3" of backups taken in the same second
};

// Every configuration file in `folder`, newest first. A file that cannot be
// read is listed with what its name tells.
QList<BackupEntry> ListBackups(const QString &folder);

// The comment line a backup carries so that the list can name the model.
QString BackupModelLine(const QString &model);
