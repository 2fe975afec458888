/*
 * Makes and removes a symbolic link in the settings folder that stands for a COM port, with a note
 * file beside it. CreatePortLink makes the link before the note and removes the link again when
 * the note cannot be written. RemovePortLink touches only a link that points at the device it is
 * given.
 */
#include "sim/PortLink.h"

#include "filewrite/SafeWrite.h"
#include "util/Error.h"
#include "util/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sim {

QString PortLinkPath(int comNumber)
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("ports/COM%1").arg(comNumber));
}

bool CreatePortLink(int comNumber, const QString &device, QString *error)
{
    const QString path = PortLinkPath(comNumber);
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    };
    // mkpath also creates the "ports" folder and any parent folders missing above it.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return fail(QStringLiteral("cannot create the folder"));
    const QFileInfo existing(path);
    // isSymLink is asked before exists because exists follows the link and is false for a dangling
    // one, so a dangling link from an earlier run is replaced too.
    if (existing.isSymLink()) {
        if (!QFile::remove(path))
            return fail(QStringLiteral("cannot replace the old link"));
    } else if (existing.exists()) {
        return fail(QStringLiteral("exists and is not a link; not touched"));
    }
    if (!QFile::link(device, path))
        return fail(QStringLiteral("cannot create the link"));
    try {
        WriteFileAtomically(PortNotePath(path), QByteArray(kSimulatedRadioNote) + '\n');
    } catch (const VexrError &e) {
        QFile::remove(path);
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

QString PortNotePath(const QString &linkPath)
{
    return linkPath + QStringLiteral(".txt");
}

void RemovePortLink(const QString &linkPath, const QString &device)
{
    const QFileInfo link(linkPath);
    if (!link.isSymLink() || link.symLinkTarget() != device)
        return;
    QFile::remove(linkPath);
    // A note the user wrote in the meantime stays.
    QFile note(PortNotePath(linkPath));
    // Only the first 256 bytes, trimmed, are compared, so a note holding anything other than the
    // simulator's text is kept.
    if (note.open(QIODevice::ReadOnly) && note.read(256).trimmed() == kSimulatedRadioNote) {
        note.close();
        note.remove();
    }
}

} // namespace sim
