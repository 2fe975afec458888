/*
 * Writes a file through QSaveFile, which writes to a temporary file and puts it in place of the
 * target only on commit, so a failed write leaves the old file as it was.
 */
#include "files/SafeWrite.h"

#include "util/Error.h"

#include <QDir>
#include <QSaveFile>

void WriteFileAtomically(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw VexrError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    // A short write counts as failure too; the cause is read before cancelWriting ends the save.
    if (file.write(contents) != contents.size() || !file.commit()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        throw VexrError(QStringLiteral("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(path), cause));
    }
}
