#pragma once

#include "app/core/CommandResult.h"
#include "channels/ChannelCsv.h"

#include <QString>

#include <optional>

class FormModel;
class LogModel;
class Prompts;

// Reads a channel CSV file. Raises VexrError when the file cannot be opened
// or read, or is far larger than any channel table.
ChannelCsvReading ReadChannelCsvFile(const QString &path);

// Writes a channel table as CSV, all or nothing. Raises VexrError when the
// file cannot be written or the table holds a bandwidth the file cannot say.
void WriteChannelCsvFile(const ChannelTable &table, const QString &path);

// Writes the grid's channels as CSV. Refused, with nothing written, when a
// grid text cannot be read as a frequency.
CommandResult ExportChannelsCsv(FormModel &form, LogModel &log, const QString &path);

// File > Export Channels (CSV)...: the dialog, then ExportChannelsCsv; a
// refusal is shown in an error box.
void ExportChannelsCsvAs(FormModel &form, LogModel &log, Prompts &prompts);

// File > Import Channels (CSV)...: the dialog and the reading. Every problem
// is shown, naming its line, and nothing is returned; a good file's table is
// returned for the caller to show.
std::optional<ChannelTable> ImportChannelsCsvFile(FormModel &form, LogModel &log, Prompts &prompts);
