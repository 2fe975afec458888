#pragma once

#include <memory>

class CliSession;
class TavoRadio;
struct CliRequest;

// The radio on the real serial port, with the programming password and
// extended logging of Settings.ini (read, never written), and the form's
// port and baud rate set from the command line.
std::unique_ptr<TavoRadio> MakeRadio(CliSession &session, const CliRequest &request);
