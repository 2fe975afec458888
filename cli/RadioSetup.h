#pragma once

#include "files/SettingsFile.h"

#include <memory>

class CliSession;
class Console;
class TavoRadio;
struct CliRequest;

// Settings.ini as the tool uses it (read, never written); a file that cannot
// be read is reported on `console` and the defaults are used.
SettingsRecord ReadToolSettings(Console &console);

// The radio on the real serial port, with the programming password and
// extended logging of Settings.ini (read, never written), and the form's
// port and baud rate set from the command line.
std::unique_ptr<TavoRadio> MakeRadio(CliSession &session, const CliRequest &request);
// The same with the settings read once for a run of several radios.
std::unique_ptr<TavoRadio> MakeRadio(CliSession &session, const CliRequest &request, const SettingsRecord &settings);
