#pragma once

#include "app/core/CommandResult.h"

#include <QString>

#include <functional>

class FormModel;
class LogModel;
class Prompts;

// Shows a file in the desktop's file manager (or at least its folder).
using ShowFileInFolder = std::function<void(const QString &file)>;

// Writes the configuration listing of a configuration, all or nothing.
// Raises VexrError when the file cannot be written.
void WriteListingFile(const RadioConfiguration &configuration, const QString &path);

// Exports the form's configuration as a listing. Refused, with nothing
// written, when a text of the form cannot be read as a value; raises
// VexrError when the file cannot be written.
CommandResult ExportListing(FormModel &form, LogModel &log, const QString &path);

// File > Export Configuration...: asks for a text file in the folder of the
// last configuration file, exports, offers to open its folder and logs the
// export. Nothing is offered or logged when the export fails.
void ExportListingAs(FormModel &form, LogModel &log, Prompts &prompts,
                               const ShowFileInFolder &showInFolder);
