#pragma once

#include <QString>

#include <functional>

class FormModel;
class LogModel;
class Prompts;

// Shows a file in the desktop's file manager (or at least its folder).
using ShowFileInFolder = std::function<void(const QString &file)>;

// File > Export Configuration...: asks for a text file in the folder of the
// last configuration file, writes the configuration listing to it all or
// nothing, offers to open its folder and logs the export. Raises VexrError
// when the file cannot be written; nothing is offered or logged then.
void mExportConfigurationClick(FormModel &form, LogModel &log, Prompts &prompts,
                               const ShowFileInFolder &showInFolder);
