#pragma once

#include "app/core/CommandResult.h"
#include "app/core/ConfigurationFileWrite.h"
#include "files/ConfigurationReader.h"
#include "files/ConfigurationWriter.h"
#include "util/Prompts.h"

#include <QString>

#include <optional>

class FormModel;
class LogModel;

// Reads a whole configuration file. Raises VexrError when the file cannot
// be opened or read, is UTF-16, or when a line of it stops the reading:
// "Error reading line {n} of '{file}'\r\n  {reason}\n\rNothing was loaded from
// the file."
ConfigurationFileRead ReadConfigurationPath(const QString &path);

// "{file} may be cut short: …" when the file's last line has no line end;
// empty otherwise.
QString CutShortWarning(const ConfigurationFileRead &read, const QString &path);

// Opens a configuration file into the form, all or nothing: settings the
// file names are set, an empty value included (an edit then shows empty);
// settings it does not name keep what the form shows; an "SN" line replaces
// the channel table, otherwise rows the file does not name keep theirs. A
// channel without frequencies shows as a blank row. Refused, with the form
// untouched, when the file cannot be read; a file that may be cut short is
// loaded with a warning, which is logged.
CommandResult LoadConfiguration(FormModel &form, LogModel &log, const QString &path);

// Saves the form as a configuration file, all or nothing. Refused, with
// nothing written, when a text of the form cannot be read as a value;
// raises VexrError when the file cannot be written (the old file stays).
CommandResult SaveConfiguration(FormModel &form, LogModel &log, const QString &path);

// A dialog for configuration files, titled `title`.
FileDialogRequest ConfigurationFileDialog(const QString &title);

// File > Open... and File > Save...: the dialogs, then the commands above;
// a refusal is shown in an error box, a warning in a warning box. The file
// opened or saved; no value when the dialog was cancelled or the command
// refused.
std::optional<QString> OpenConfigurationFile(FormModel &form, LogModel &log, Prompts &prompts);
std::optional<QString> SaveConfigurationFile(FormModel &form, LogModel &log, Prompts &prompts);
// File > Open Backup...: the backups in a table by serial number, date and
// model, newest first; the one chosen is opened as File > Open... opens a
// file. A backup opened is no folder of the user's: the file dialogs keep
// starting where they did.
std::optional<QString> OpenBackupFile(FormModel &form, LogModel &log, Prompts &prompts);
