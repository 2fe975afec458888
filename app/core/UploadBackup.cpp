#include "app/core/UploadBackup.h"

#include "app/core/BackupList.h"
#include "app/core/ConfigurationFileWrite.h"
#include "config/ConfigurationCheck.h"
#include "config/FrequencyRange.h"
#include "config/ValueText.h"
#include "files/FileNames.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString BackupFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Corvane/TavoRadio/backups"));
}

QString BackupPath(const QString &folder, const QString &serialNumber, const QDateTime &when)
{
    const QString stem = QStringLiteral("SN_%1_%2")
                             .arg(FileNameSafeText(serialNumber), when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString extension = QStringLiteral(".VexRadioConfig");
    const QDir dir(folder);
    QString path = dir.filePath(stem + extension);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(extension));
    return path;
}

namespace {
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A backup carries the caster password, so its folder is the owner's alone,
// one made by an older version included. The folders above it are left as
// they are.
void MakeOwnerOnlyFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir()) {
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(info.absoluteFilePath(), kOwnerOnlyFolder);
    }
    if (!QFileInfo(folder).isDir())
        throw VexrError(QStringLiteral("The backup folder '%1' cannot be created.").arg(folder));
    if (!QFile::setPermissions(folder, kOwnerOnlyFolder))
        throw VexrError(QStringLiteral("The backup folder '%1' cannot be made private to its owner.").arg(folder));
}
} // namespace

QString WriteBackup(const RadioConfiguration &configuration, const QString &folder)
{
    MakeOwnerOnlyFolder(folder);
    const QString serial =
        configuration.identity.serialNumber.IsKnown() ? configuration.identity.serialNumber.Value() : QString();
    const QDateTime now = QDateTime::currentDateTime();
    for (;;) {
        // Radios of one run that share a serial number, or two programs,
        // may look for a name in the same second: each claims its name by
        // creating the file, so no backup ever replaces another.
        QString path = BackupPath(folder, serial, now);
        QFile claim(path);
        // Created owner-only: the atomic writer keeps the mode of the file
        // it replaces.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)) {
            claim.close();
            try {
                ConfigurationFileOptions options;
                options.includeCasterPassword = true;
                const QString model =
                    configuration.identity.model.IsKnown() ? configuration.identity.model.Value() : QString();
                WriteConfigurationFile(configuration, path, options, {BackupModelLine(model)});
            } catch (...) {
                QFile::remove(path);
                throw;
            }
            return path;
        }
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            throw VexrError(
                QStringLiteral("The backup file '%1' cannot be created: %2").arg(path, claim.errorString()));
        }
    }
}

QStringList ChannelsOutsideRadioRange(const ChannelTable &table, const QString &rangeText, bool &readable)
{
    const std::optional<FrequencyRange> range = FrequencyRange::Parse(rangeText);
    readable = range.has_value();
    QStringList outside;
    if (!readable)
        return outside;
    for (int i = 0; i < table.count; ++i) {
        const ChannelRecord &r = table.records[size_t(i)];
        for (const bool transmit : {true, false}) {
            const quint64 hz = transmit ? r.txHz : r.rxHz;
            // An empty channel has no frequency to check.
            if (!range->Holds(hz)) {
                outside << QStringLiteral("%1 %2 MHz is outside the radio's range %3")
                               .arg(FieldName::Frequency(i, transmit), PlainMHzText(hz), range->text);
            }
        }
    }
    return outside;
}
