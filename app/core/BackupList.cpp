/*
 * Lists a folder's backup configuration files for a chooser, newest first. Each file's time and
 * same-second sequence come from the stamp at the end of its name, or from the file's modification
 * time when the name has no readable stamp. Its serial number and model come from the head of the
 * file itself, so an unreadable file keeps empty texts. BackupModelLine writes the model line that
 * ReadHead later looks for.
 */
#include "app/core/BackupList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kModelPrefix = QStringLiteral("; Model: ");

// The SN and model lines sit at the head of the file; a backup is small,
// and a stranger file in the folder is not read beyond this.
constexpr qint64 kHeadBytes = 4096;

void ReadHead(BackupEntry &entry)
{
    QFile file(entry.path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Bytes are taken as Latin-1, so any byte sequence gives text. A line cut at the 4096-byte
    // limit is simply read as far as it goes.
    const QStringList lines = QString::fromLatin1(file.read(kHeadBytes)).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // The first SN= line, matched in any case, and the first model line win; later ones are
        // ignored. The model prefix itself must match case for case.
        if (line.startsWith(QLatin1String("SN="), Qt::CaseInsensitive) && entry.serialNumber.isEmpty())
            entry.serialNumber = line.mid(3).trimmed();
        else if (line.startsWith(kModelPrefix) && entry.model.isEmpty())
            entry.model = line.mid(kModelPrefix.size()).trimmed();
    }
}
} // namespace

QString BackupModelLine(const QString &model)
{
    // simplified() folds every run of whitespace, newlines included, into one space, so a model
    // text can never split the comment line.
    return kModelPrefix + model.simplified();
}

QList<BackupEntry> ListBackups(const QString &folder)
{
    // A name ending "_YYYYMMDD-HHMMSS-3.VexRadioConfig" gives the stamp as the time and sequence
    // 3. Without the "-3" the sequence stays 1.
    static const QRegularExpression stamp(QStringLiteral("_(\\d{8}-\\d{6})(?:-(\\d+))?\\.VexRadioConfig$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<BackupEntry> entries;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.VexRadioConfig")},
                                                           QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : files) {
        BackupEntry entry;
        entry.path = info.absoluteFilePath();
        const QRegularExpressionMatch match = stamp.match(info.fileName());
        if (match.hasMatch()) {
            entry.taken = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
            entry.sequence = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        }
        if (!entry.taken.isValid())
            entry.taken = info.lastModified();
        ReadHead(entry);
        entries << entry;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupEntry &a, const BackupEntry &b) {
                         // Taken in the same second, "-3" lists above "-2" above the unsuffixed
                         // file. The stable sort keeps full ties in name order.
                         return a.taken != b.taken ? a.taken > b.taken : a.sequence > b.sequence;
                     });
    return entries;
}
