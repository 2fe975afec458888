#pragma once

#include "app/core/RunOutcome.h"
#include "app/core/WriteSelection.h"
#include "config/RadioConfiguration.h"

#include <QString>

#include <functional>
#include <vector>

class TavoRadio;

// What reading an upload back found: how many values were compared and how
// many of them the radio does not hold as sent. A value that cannot be read
// back counts as differing: nothing unconfirmed may be saved.
struct ReadBackTally {
    int compared = 0;
    int differing = 0;
    std::vector<ReadBackDifference> differences; // each one, as the log names it
    // The settings the upload did not write that the radio no longer holds
    // as meant, in the order they were read.
    std::vector<SettingId> changedUnwritten;

    bool AllMatch() const { return differing == 0; }
    // "Read back: all {k} values match." or
    // "Read back: {m} of {k} values differ; settings not saved."
    QString Summary() const;
};

// One read of the read-back. Each logs "Verify: {field}: sent {value}, radio
// holds {value}" for a difference (secrets masked) and counts into the tally.
using ReadBackStep = std::function<void()>;

// Reads back every register an upload of `sent` covers (the save command
// aside) and the channel table, of those the ones `covered` names,
// comparing the wire values: texts as cut to the register's length,
// voltages by value whatever their padding, the channel records that were
// written; records the radio holds beyond the table sent are one difference
// more, so a table with an old tail is not saved as if it were the one
// sent. A value `written` does not name is compared with what the upload
// means the radio to hold and, when it differs, named in the tally's
// changedUnwritten. `sent`, `tally` and `written` must outlive the steps.
std::vector<ReadBackStep> ReadBackSteps(TavoRadio &radio, const RadioConfiguration &sent, ReadBackTally &tally,
                                        const WriteSelection &covered, const WriteSelection &written);

// What the read-back after the writes of `written` reads: every setting the
// upload covers, whether written or not, and the channel table when it was
// written. A radio may change one value when another is written, and
// another hand may have changed one since the radio was read.
WriteSelection CoveredByUpload(const WriteSelection &written);
