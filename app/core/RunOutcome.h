#pragma once

#include "app/core/RunOutcomeValue.h"

#include <QString>
#include <QStringList>

// What the window, the command line, the fleet table and JSON say of a run's
// outcome.

// "Verify: {field}: sent {value}, radio holds {value}", or the same said of
// a value this upload did not write, or that it could not be read back.
QString VerifyLine(const ReadBackDifference &difference);

// What each surface says of the ending is read from its row of the table
// of endings (RunEndings.h); these name what a surface asks for.

// The one sentence that says how the run ended and what the radio holds:
// "Radio configuration downloaded with {n} errors." only for a download that
// read the whole radio ("…, but {file} could not be written: {reason}." when
// a file it was to leave could not be), "Radio updated with {n} errors."
// only for an upload whose save command was sent.
QString ClosingSentence(const RunOutcome &outcome);
// "Read back: all {k} values match." or "Read back: {m} of {k} values
// differ; settings not saved."; for an upload that found nothing to write,
// "The radio already holds this configuration; nothing needed writing.";
// empty when no read-back ran.
QString ReadBackLine(const RunOutcome &outcome);
// "Verify: {field}: sent {value}, radio holds {value}" for each difference.
QStringList DifferenceLines(const RunOutcome &outcome);
// "{field} was not written by this upload and changed on the radio; it was
// written again." for each value the read-back had to write once more.
QStringList RewrittenLines(const RunOutcome &outcome);
// The closing report: the sentence, the read-back line and the values the
// radio changed that were written again; what the command line prints.
QStringList ReportLines(const RunOutcome &outcome);
// "The radio reported {n} channel records; the program keeps the first
// 200." when the radio announced more than its table holds; empty otherwise.
QString TooManyChannelsNote(const RunOutcome &outcome);

// The box a run ends with, when it has one.
ClosingMessage ClosingMessageOf(const RunOutcome &outcome);

// The word of the fleet table's RESULT column and JSON's "result".
QString ResultWord(const RunOutcome &outcome);
// The code of the message that names the ending in JSON; empty for a run
// that ended well.
QString EndingCode(const RunOutcome &outcome);
