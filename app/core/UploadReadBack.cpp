// The read-back of an upload: the radio checked whole after the writes, so
// that nothing is saved while it holds a value the user did not mean it to.
#include "app/core/ReadBack.h"
#include "app/core/Workflows.h"
#include "util/LogSink.h"

namespace {
constexpr int kMaxFailedWrites = 5;
} // namespace

bool Workflows::SendWrites(RunOutcome &o, const std::vector<Write> &writes)
{
    for (const Write &write : writes) {
        bool ok = false;
        const Step sent = [&o, &write] {
            o.written << write.field;
            return write.run();
        };
        if (!RunStep(sent, o, ok))
            return false;
        if (!ok && o.errors > kMaxFailedWrites) {
            // Too many refusals: no read-back, and nothing is saved.
            o.ending = RunEnding::WritesRefused;
            return false;
        }
    }
    return true;
}

int Workflows::ReadBackCount(const RadioConfiguration &sent, const WriteSelection &written)
{
    ReadBackTally sizing;
    const WriteSelection covered = CoveredByUpload(written);
    return static_cast<int>(ReadBackSteps(m_radio, sent, sizing, covered, written).size());
}

bool Workflows::RunReadBack(RunOutcome &o, const WriteSelection &written, ReadBackTally &tally)
{
    const WriteSelection covered = CoveredByUpload(written);
    for (const ReadBackStep &read : ReadBackSteps(m_radio, o.configuration, tally, covered, written)) {
        if (!RunStep(
                [&read] {
                    read();
                    return true;
                },
                o))
            return false;
    }
    return true;
}

bool Workflows::ReadBackWhole(RunOutcome &o, const WriteSelection &written)
{
    ReadBackTally tally;
    if (!RunReadBack(o, written, tally))
        return false;
    // Values the upload did not write are written once, and everything is
    // read back again: a value the radio changes again stays a difference.
    const auto repairable = static_cast<int>(tally.changedUnwritten.size());
    if (repairable > 0 && repairable == tally.differing) {
        LogLine(QStringLiteral("Read back: %1 of %2 values were not written by this upload and changed on the radio; "
                               "writing them and reading back again.")
                    .arg(repairable)
                    .arg(tally.compared));
        WriteSelection repair;
        repair.everything = false;
        repair.settings = tally.changedUnwritten;
        const std::vector<Write> repairs = UploadWrites(m_radio, o.configuration, repair);
        for (const Write &write : repairs)
            o.rewritten << write.field;
        ExtendProgress(static_cast<int>(repairs.size()) + ReadBackCount(o.configuration, written));
        o.writesPlanned += static_cast<int>(repairs.size());
        if (!SendWrites(o, repairs))
            return false;
        tally = ReadBackTally{};
        if (!RunReadBack(o, written, tally))
            return false;
    }
    o.readBackRan = true;
    o.readBackChecked = tally.compared;
    o.differences = tally.differences;
    o.errors += tally.differing;
    LogLine(tally.Summary());
    if (!tally.AllMatch()) {
        LogLine(QStringLiteral("Tavo_SaveSettings not sent: the radio does not hold what was written."));
        o.ending = RunEnding::ReadBackDiffers;
        return false;
    }
    return true;
}
