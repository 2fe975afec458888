#pragma once

#include <QDateTime>
#include <QString>

class LogModel;
class Prompts;

// The time stamp of a saved log's proposed name, the same in every locale:
// "2026-12-13_09-26-23".
QString LogFileStamp(const QDateTime &moment);

// "Save Log to File": asks for a file in the folder of `settingsFN`, logs the
// closing line, then writes every log line (Latin-1, CR LF) all or nothing.
// Returns false when the user cancelled. Raises VexrError when the write fails.
bool SaveLogToFile(LogModel &log, Prompts &prompts, const QString &settingsFN);

// Writes the log's lines to `path` as Save Log does.
void WriteLogFile(const LogModel &log, const QString &path);
