#pragma once

#include "app/core/RunOutcomeValue.h"

#include <QString>

#include <vector>

// Every way a run can end, one row each, and everything each surface says
// of it. The window's box, the closing sentence of the window and the
// command line, the fleet table's word, JSON's code and the command line's
// exit status are read from the row, so a new ending is one new row and a
// surface cannot say an ending its own way.
struct EndingRow {
    RunEnding ending;
    // A download that read the whole radio (done, or done with errors) but
    // could not leave its file: an ending of its own, although the read
    // itself went through. Its row stands for either ending.
    bool fileNotWritten;
    // The one sentence that says how the run ended and what the radio holds.
    QString (*sentence)(const RunOutcome &);
    // The fleet table's RESULT column and JSON's "result".
    const char *word;
    // The code of the message that names the ending in JSON; empty for an
    // ending that is no error.
    const char *code;
    // What vexr-cli exits with.
    int status;
    // The window's box; `extra` is what follows the box's own text: notes,
    // the read-back, the differences and the backup line, each a paragraph.
    ClosingMessage (*box)(const RunOutcome &, const QString &extra);
    // For the endings whose word or status depend on the run (a dry run, a
    // radio that held everything, a stop by a signal); null for the rest.
    QString (*wordOf)(const RunOutcome &);
    int (*statusOf)(const RunOutcome &, int stopSignal);
    // The comparison's status line for a whole read it does not compare;
    // null where the ending's own sentence says it all.
    QString (*notCompared)(const RunOutcome &);

    QString Word(const RunOutcome &outcome) const;
    int Status(const RunOutcome &outcome, int stopSignal) const;
};

const std::vector<EndingRow> &EndingRows();
// The row of the outcome's ending.
const EndingRow &EndingRowOf(const RunOutcome &outcome);

// The backup of an upload is named once: in the closing sentence when the
// upload changed the radio without saving (" The radio's earlier values are
// in {path}.", what the user needs to undo it), on a line of its own
// otherwise. "Backup: {path}", or empty when there is none or the sentence
// names it.
QString BackupLine(const RunOutcome &outcome);
