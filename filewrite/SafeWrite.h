#pragma once

#include "util/Error.h"

#include <QByteArray>
#include <QString>

// The one way the programs write a file. The contents go to a temporary file
// beside the target; every write, the flush to disk and the close are
// checked, and only then is the temporary file renamed over the target. On
// any failure the temporary file is removed, the old file stays byte for byte
// as it was, and VexrError is raised with "Could not write {path}: {reason}".
// An existing target that is not a regular file (a device, FIFO, socket or
// folder) is never replaced: "{path} is not a regular file". A symbolic link
// is followed, so the file it points at is replaced and the link stays.
//
// Who may read the result: a new file gets the mode the umask gives any new
// file and a replaced one keeps its own, unless the contents are the
// owner's alone (a file that holds a password). Such a file is created
// 0600 and one it replaces is narrowed to its owner's rights, before a byte
// of the contents is written. (On Windows the folder's access rules apply.)
enum class FileReaders { AsUsual, OwnerOnly };
void WriteFileAtomically(const QString &path, const QByteArray &contents, FileReaders readers = FileReaders::AsUsual);

// The error WriteFileAtomically raises: its message as above, and the path
// and the reason apart, for a sentence of the caller's own.
class FileWriteError : public VexrError {
public:
    FileWriteError(const QString &shownPath, const QString &reason, const QString &message)
        : VexrError(message)
        , m_path(shownPath)
        , m_reason(reason)
    {
    }
    // As messages show it (see ShownPath).
    const QString &Path() const { return m_path; }
    // "the disk is full", "it is not a regular file".
    const QString &Reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// What went wrong, in words, for an errno value ("the disk is full").
QString WriteFailureReason(int error);

// The text of the error raised for a target that is not a regular file.
QString NotARegularFileText(const QString &path);
