#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

class LogModel;
class Prompts;

// The time stamp of a saved log's proposed name: the locale's short date and
// long time, reduced to characters every file system takes
// ("12-8-2021_3_45_12_PM" in English (United States)).
QString LogFileStamp(const QDateTime &moment, const QLocale &locale);

// "Save Log to File": asks for a file in the folder of `settingsFN`, logs the
// closing line, then writes every log line (Latin-1, CR LF) all or nothing.
// Returns false when the user cancelled. Raises VexrError when the write fails.
bool SaveLogToFile(LogModel &log, Prompts &prompts, const QString &settingsFN);

// Writes the log's lines to `path` as Save Log does.
void WriteLogFile(const LogModel &log, const QString &path);
