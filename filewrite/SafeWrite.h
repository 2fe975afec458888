#pragma once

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
void WriteFileAtomically(const QString &path, const QByteArray &contents);

// What went wrong, in words, for an errno value ("the disk is full").
QString WriteFailureReason(int error);

// The text of the error raised for a target that is not a regular file.
QString NotARegularFileText(const QString &path);
