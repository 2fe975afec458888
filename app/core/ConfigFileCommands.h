#pragma once

#include <QString>

#include <optional>

class FormModel;
class LogModel;
class Prompts;
class QIODevice;

// File > Open...: asks for a configuration file in the folder of the last
// one and reads it into the form's settings and channel grid. A channel line
// that cannot be read stops the reading with an error box; the lines before
// it stay applied. Raises VexrError when the file cannot be opened or read.
void Open1Click(FormModel &form, LogModel &log, Prompts &prompts);

// File > Save...: asks for a file name and writes the form's settings and
// filled channel rows 1..199, all or nothing. Raises VexrError when the file
// cannot be written; the old file then stays as it was.
void Save1Click(FormModel &form, LogModel &log, Prompts &prompts);

// A channel line whose first field is no number: its line number (every
// line counts) and the conversion error's text.
struct ConfigurationReadStop {
    int line = 0;
    QString error;
};

// Applies every line of `in` to the form in order, as Open does, and stops
// at the first channel line that cannot be read.
std::optional<ConfigurationReadStop> ApplyConfiguration(QIODevice &in, FormModel &form);
