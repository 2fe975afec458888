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

    bool AllMatch() const { return differing == 0; }
    // "Read back: all {k} values match." or
    // "Read back: {m} of {k} values differ; settings not saved."
    QString Summary() const;
};

// One read of the read-back. Each logs "Verify: {field}: sent {value}, radio
// holds {value}" for a difference (secrets masked) and counts into the tally.
using ReadBackStep = std::function<void()>;

// Reads back every register an upload of `sent` writes (the save command
// aside) and the channel table, of those the ones `selection` names, comparing the wire values: texts as cut to
// the register's length, voltages by value whatever their padding, the
// channel records that were written; records the radio holds beyond the
// table sent are one difference more, so a table with an old tail is not
// saved as if it were the one sent. `sent` and `tally` must outlive the steps.
std::vector<ReadBackStep> ReadBackSteps(TavoRadio &radio, const RadioConfiguration &sent, ReadBackTally &tally,
                                        const WriteSelection &selection = WriteSelection{});
