#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file that is small by nature (a table a person keeps in a
// spreadsheet). Raises VexrError naming the file when it cannot be opened
// or read, or when it holds more than `largest` bytes: it is then some other
// file, and reading it whole could exhaust memory. A UTF-16 file is
// refused by name: its text would read as letters between NULs.
QByteArray ReadSmallFile(const QString &path, qint64 largest, const QString &whatItIsNot);
