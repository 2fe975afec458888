#pragma once

#include <QString>

class CliSession;
class FormModel;

// Opens a configuration file into the session's form with the window's
// Open command. False, with the reason on stderr, when the file cannot be
// opened or read or a line of it cannot be read: a configuration read only
// in part is never used.
bool OpenConfiguration(CliSession &session, const QString &file);

// Whether the upload can turn the channel grid into channel records. A
// frequency no record can hold (a negative one, say) raises only once the
// upload has written the settings; checked here, nothing is sent. False,
// with the reason on stderr, when it cannot.
bool ChannelTableCanBeSent(CliSession &session);

// The FCC check's findings for the form, as the upload runs it: one line
// each, CR LF between them; empty when there are none.
QString FccFindings(const FormModel &form);

// Prints each finding as a line of stdout.
void PrintFindings(CliSession &session, const QString &findings);
