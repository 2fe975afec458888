#pragma once

#include "config/RadioConfiguration.h"

#include <QString>
#include <QStringList>

// What one command of the core did, for the window and the command-line
// tool to report each in its own way.
struct CommandResult {
    enum class Outcome {
        Done,      // ran to its end; `errors` tells how well
        Busy,      // refused: a transfer with the radio is running
        Cancelled, // the user cancelled a dialog
        Declined,  // the user declined the FCC liability question
        Refused,   // values the radio or the file cannot hold, or a file that cannot be read: nothing happened
    };
    Outcome outcome = Outcome::Done;
    int errors = 0;             // counted errors of a radio run
    bool radioAnswered = false; // the radio answered the wake-up
    QStringList problems;       // why it was refused
    QString fccFindings;        // what the FCC check found, when it ran
    RadioConfiguration configuration; // what a download read, what an upload sent
    QString backupPath;         // the backup an upload wrote first; empty when none
    QString radioSerialNumber;  // the connected radio's, when the run read it
    QString readBack;           // an upload's read-back line; empty when it did not run
    int readBackDiffering = 0;  // values the read-back found different
    bool stopped = false;       // the user stopped the run between two transactions
    QString stoppedText;        // "Stopped after {k} of {n} steps." when stopped

    bool Succeeded() const { return outcome == Outcome::Done && errors == 0 && !stopped; }
};
