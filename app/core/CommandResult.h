#pragma once

#include "config/RadioConfiguration.h"

#include <QString>
#include <QStringList>

// What one file or check command of the core did, for the window and the
// command-line tool to report each in its own way. Runs with the radio end
// in a RunOutcome instead.
struct CommandResult {
    enum class Outcome {
        Done,      // ran to its end
        Cancelled, // the user cancelled a dialog
        Refused,   // values the radio or the file cannot hold, or a file that cannot be read: nothing happened
    };
    Outcome outcome = Outcome::Done;
    QStringList problems;             // why it was refused
    QStringList warnings;             // what the user should know of a command that ran
    QString fccFindings;              // what the FCC check found, when it ran
    RadioConfiguration configuration; // what was read, written or checked
};
