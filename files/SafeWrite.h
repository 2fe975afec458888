#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file or nothing: the old file stays in place when any part
// of the write fails. Raises VexrError with a text that names the file and
// the cause.
void WriteFileAtomically(const QString &path, const QByteArray &contents);
