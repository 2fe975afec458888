// Upload: writes a checked configuration into the radio, behind the FCC
// liability question.
#include "app/core/DownloadSteps.h"
#include "app/core/ReadBack.h"
#include "app/core/UploadBackup.h"
#include "app/core/UploadWrites.h"
#include "app/core/Workflows.h"
#include "channels/EmptySlots.h"
#include "channels/FccRuleCheck.h"
#include "config/ConfigurationCheck.h"
#include "radio/TavoRadio.h"
#include "radio/ValueTables.h"
#include "util/LogSink.h"
#include "util/ShownText.h"
#include "util/Prompts.h"

#include <algorithm>

namespace {
// The most characters of findings shown in the FCC question, and of outside-range lines kept as a
// problem.
constexpr int kFccMessageLimit = 1200;

// The empty slots the upload sends are named with the findings, so one
// answer covers both.
QString LiabilityQuestion(const QString &problems, const QString &emptySlots)
{
    // The line break is added only with text, so no empty line appears when there are no empty
    // slots.
    const QString slotLine = emptySlots.isEmpty() ? QString() : emptySlots + QStringLiteral("\r\n");
    return QStringLiteral("The following errors were found in your frequency list:\r\n%1\r\n%2Programming a radio "
                          "with an unlicensed frequency will result in fines exceeding $10,000 per day of operation!"
                          "\r\nSince you are the party responsible for programming, you accept all liability from "
                          "FCC enforcement actions. Do you agree to accept all financial and punitive responsibility?")
        .arg(problems.left(kFccMessageLimit), slotLine);
}

QString EmptySlotsQuestion(const QString &emptySlots)
{
    return emptySlots + QStringLiteral("\r\nUpload to the radio?");
}
} // namespace

// Accept and Decline answer for the caller without a prompt; the empty slots reach the user only
// through the Ask question.
bool Workflows::AskFcc(const QString &findings, const QString &emptySlots, FccAnswer answer)
{
    switch (answer) {
    case FccAnswer::Ask:
        return m_prompts.AskYesNo(MessageKind::Warning, LiabilityQuestion(findings, emptySlots));
    case FccAnswer::Accept:
        return true;
    case FccAnswer::Decline:
        return false;
    }
    return false;
}

bool Workflows::ReadRadioBeforeWrites(RunOutcome &o, RadioConfiguration &held)
{
    // A dry run never writes a backup file, even with the backup option set.
    const bool backup = m_uploadOptions.backup && !m_uploadOptions.dryRun;
    int readErrors = 0;
    LogLine(backup ? QStringLiteral("Backup of the radio before the upload:")
                   : QStringLiteral("Reading what the radio holds before the upload:"));
    // The bridge is read when the configuration sent is a bridge's, or when
    // the radio turns out to be one, so the backup can put it back.
    for (const Step &read : DownloadSteps(m_radio, held, o.configuration.network.enabled, false)) {
        // Every read failure is counted but does not end the run, so the whole radio is read
        // before deciding.
        bool ok = false;
        if (!RunStep(read, o, ok))
            return false;
        if (!ok)
            ++readErrors;
    }
    // Reads the bridge when the radio is in bridge mode but the sent configuration has no bridge.
    // Its failures add to the same count.
    if (!ReadBridgeOfBridgeRadio(held, false, o, readErrors))
        return false;
    // Any failed read stops the upload before a write. For example, 3 failed reads give the cause
    // "the backup read of the radio had 3 error(s)".
    if (readErrors > 0) {
        const QString read = backup ? QStringLiteral("backup read of the radio")
                                    : QStringLiteral("read of what the radio holds");
        o.ending = RunEnding::NotWritten;
        o.cause = QStringLiteral("the %1 had %2 error(s)").arg(read).arg(readErrors);
        o.problems << (backup ? QStringLiteral("Try again, or turn the backup before upload off to upload without one.")
                              : QStringLiteral("Try again, or write every setting to upload without reading the radio "
                                               "first."));
        LogLine(QStringLiteral("The %1 had %2 error(s); nothing was written to the radio.").arg(read).arg(readErrors));
        return false;
    }
    // The serial number comes from this read when the upload did not read it earlier to choose the
    // values.
    if (held.identity.serialNumber.IsKnown())
        o.serialNumber = held.identity.serialNumber.Value();
    // The backup file is written only after a read with no errors.
    if (backup) {
        const QString folder = m_uploadOptions.backupFolder.isEmpty() ? BackupFolder() : m_uploadOptions.backupFolder;
        o.backupPath = WriteBackup(held, folder);
        LogLine(QStringLiteral("Backup: %1").arg(o.backupPath));
    }
    return true;
}

// Two checks, against the radio's table and against its frequency range; either one stops the
// upload with NotWritten before any write.
bool Workflows::FitsRadio(RunOutcome &o, const RadioConfiguration &held)
{
    // A configuration without channels leaves the radio's table in place:
    // its current channel must be one of that table.
    const int sent = o.configuration.channels.IsKnown() ? o.configuration.channels.Value().count : 0;
    const Setting<int> &current = o.configuration.settings.currentChannel;
    // Applies only when no channels are sent and both values are known. A held table of 16
    // channels allows 0 to 15, so 16 fails; an empty held table still allows 0 through std::max.
    if (sent == 0 && held.channels.IsKnown() && current.IsKnown()
        && current.Value() > std::max(held.channels.Value().count - 1, 0)) {
        const QString problem = QStringLiteral("Current channel %1 is not a channel of the radio's table, which holds %2 "
                                               "channels; no channels are sent with it.")
                                    .arg(current.Value())
                                    .arg(held.channels.Value().count);
        ++o.errors;
        LogLine(problem);
        o.ending = RunEnding::NotWritten;
        o.cause = QStringLiteral("the current channel is not a channel of the radio's table");
        o.problems << problem;
        return false;
    }

    bool readable = false;
    const QStringList outside =
        ChannelsOutsideRadioRange(o.configuration.channels.Value(), held.identity.frequencyRange.Value(), readable);
    // An unreadable range is only logged; the upload goes on unchecked.
    if (!readable) {
        LogLine(QStringLiteral(" !The radio's frequency range '%1' cannot be read; channels not checked against it.")
                    .arg(QuotedExcerpt(held.identity.frequencyRange.Value())));
    }
    if (!outside.isEmpty()) {
        // Each channel outside the range counts as one error.
        o.errors += static_cast<int>(outside.size());
        for (const QString &line : outside)
            LogLine(line);
        o.ending = RunEnding::NotWritten;
        o.cause = QStringLiteral("channels outside the radio's frequency range");
        o.problems << outside.join(QStringLiteral("\r\n")).left(kFccMessageLimit);
        return false;
    }
    return true;
}

bool Workflows::ConfirmWrites(RunOutcome &o, const UploadChanges *changes, const RadioConfiguration *held,
                              const QString &emptySlots)
{
    // With no confirmation set, the upload goes ahead without asking.
    if (!m_confirmWrites)
        return true;
    PlannedWrites planned;
    planned.changes = changes;
    planned.everySetting = m_uploadOptions.writeEverySetting;
    planned.emptySlots = emptySlots;
    // The radio is named by model and serial only when the read before the writes found both.
    if (held != nullptr && held->identity.model.IsKnown() && held->identity.serialNumber.IsKnown())
        planned.radio = held->identity.model.Value().trimmed() + QLatin1Char(' ') + held->identity.serialNumber.Value();
    else
        planned.radio = QStringLiteral("the radio on %1").arg(o.port.LogName());
    if (m_confirmWrites(planned))
        return true;
    LogLine(QStringLiteral("Upload aborted: the writes were not confirmed."));
    o.ending = RunEnding::Declined;
    o.cause = QStringLiteral("the writes were not confirmed");
    return false;
}

// Reads the serial number with its own single exchange, not through RunStep, and counts the
// progress step that Upload reserves for the choice.
bool Workflows::ChooseForRadio(RunOutcome &o)
{
    RegisterReading reading;
    const bool read = m_radio.ReadValue(RegisterId::SerialNumber, reading);
    const QString &serial = reading.text;
    StepDone();
    if (!read) {
        ++o.errors;
        // A failed read ends as Disconnected when the device is gone, otherwise as NotWritten.
        o.ending = m_radio.PortVanished() ? RunEnding::Disconnected : RunEnding::NotWritten;
        o.cause = QStringLiteral("the radio's serial number could not be read to choose its values");
        return false;
    }
    o.serialNumber = serial;
    QString problem;
    const std::optional<RadioConfiguration> chosen = m_radioChoice(serial, &problem);
    if (!chosen) {
        LogLine(problem);
        o.problems << problem;
        ++o.errors;
        o.ending = RunEnding::NotWritten;
        o.cause = QStringLiteral("no values were chosen for the radio with serial number %1").arg(serial);
        return false;
    }
    LogLine(QStringLiteral("Values for the radio with serial number %1 chosen.").arg(serial));
    // The chosen values replace the whole configuration, so the checks and writes that follow use
    // them.
    o.configuration = *chosen;
    return true;
}

RunOutcome Workflows::Upload(const RunTarget &target, const RadioConfiguration &configuration, FccAnswer answer)
{
    RunOutcome o;
    o.kind = RunKind::Upload;
    o.port = target.port;
    o.baud = target.baud;
    o.configuration = configuration;
    // As in Download, a refusal leaves the running transfer untouched.
    if (m_running) {
        o.ending = RunEnding::Busy;
        return o;
    }
    RunGuard guard(*this);

    // The FCC check and the empty-slot question come before the port is opened, so a decline ends
    // through Finish with nothing opened.
    o.fccFindings = FccRuleCheck(configuration);
    const QString emptySlots =
        configuration.channels.IsKnown() ? EmptySlotsText(configuration.channels.Value()) : QString();
    // Empty slots are logged even when no question names them.
    if (!emptySlots.isEmpty())
        LogLine(emptySlots);
    if (!o.fccFindings.isEmpty()) {
        LogLine(o.fccFindings);
        if (!AskFcc(o.fccFindings, emptySlots, answer)) {
            LogLine(QStringLiteral("Uploaded aborted after FCC Rule Check!"));
            o.ending = RunEnding::Declined;
            return Finish(o);
        }
    } else if (!emptySlots.isEmpty() && answer == FccAnswer::Ask && !m_confirmWrites
               && !m_prompts.AskYesNo(MessageKind::Warning, EmptySlotsQuestion(emptySlots))) {
        // A caller that answers for the user (the command-line tool) has
        // the line in its log; only a person is asked.
        LogLine(QStringLiteral("Upload aborted: the empty slots were not confirmed."));
        o.ending = RunEnding::Declined;
        o.cause = QStringLiteral("the upload with empty slots was not confirmed");
        return Finish(o);
    }

    // The write confirmation names the empty slots when no question has.
    const QString confirmSlots = o.fccFindings.isEmpty() && answer == FccAnswer::Ask ? emptySlots : QString();
    // Taken as a copy, so the exchanges below work from the options as they were when the upload
    // began.
    const UploadOptions options = m_uploadOptions;
    // A radio is read before the first write unless every setting is
    // written without a backup: the changes are what gets written.
    const bool readFirst = options.backup || !options.writeEverySetting || options.dryRun;
    // This first list holds every setting and only sizes the progress bar; it is rebuilt below
    // with the selection of changes.
    std::vector<Write> writes = UploadWrites(m_radio, o.configuration);
    const int readBack = options.verify ? ReadBackCount(o.configuration, WriteSelection{}) : 0;
    // A throwaway target, used only to count the read steps.
    RadioConfiguration unused;
    const int radioReads =
        readFirst ? static_cast<int>(DownloadSteps(m_radio, unused, o.configuration.network.enabled).size()) : 0;
    const int choice = m_radioChoice ? 1 : 0;
    // Open and wake (2), the serial read (0 or 1), the radio reads, the writes, the read-back and
    // the save (1). For example, 2 + 1 + 40 + 30 + 30 + 1 = 104.
    StartProgress(2 + choice + radioReads + static_cast<int>(writes.size()) + readBack + 1);
    o.writesPlanned = static_cast<int>(writes.size());
    return RunExchanges(o, [&] {
        if (!OpenAndWake(target, o))
            return;
        if (m_radioChoice && !ChooseForRadio(o))
            return;
        RadioConfiguration held;
        // The fit against the radio is checked only when the radio was read.
        if (readFirst && (!ReadRadioBeforeWrites(o, held) || !FitsRadio(o, held)))
            return;
        // The steps read the values they send from the configuration
        // they were made for, which the radio choice may have replaced.
        // Every setting written still shows what changes, when the radio
        // was read.
        WriteSelection selection;
        // The selection stays default, so every setting is written, when the radio was not read or
        // every setting is to be written; the changes then appear only in the log.
        UploadChanges changes;
        if (readFirst) {
            changes = ChangesOfUpload(held, o.configuration);
            if (!options.writeEverySetting || options.dryRun) {
                selection = changes.writes;
                o.changesKnown = true;
                o.changes = changes.differences;
            }
            LogLine(changes.differences.isEmpty()
                        ? QStringLiteral("The radio already holds this configuration.")
                        : QStringLiteral("Changes to write (%1):").arg(changes.Count()));
            for (const QString &line : changes.Lines())
                LogLine(QStringLiteral("  ") + line);
        }
        // Ends after the changes are logged, with the port still holding what it held.
        if (options.dryRun) {
            // A dry run lists what an upload would change and ends there.
            o.dryRun = true;
            o.ending = RunEnding::Done;
            return;
        }
        // The changes and the held radio are passed only when the radio was read; otherwise
        // PlannedWrites shows none and names the port.
        if (!ConfirmWrites(o, readFirst ? &changes : nullptr, readFirst ? &held : nullptr, confirmSlots))
            return;
        writes = UploadWrites(m_radio, o.configuration, selection);
        const int reads = options.verify ? ReadBackCount(o.configuration, selection) : 0;
        // Sets the total to the steps done plus what is left: the writes, the read-back and the
        // save. With 43 done, 5 writes and 5 reads the total becomes 54.
        ExtendProgress(m_done + static_cast<int>(writes.size()) + reads + 1 - m_total);
        o.writesPlanned = static_cast<int>(writes.size());
        if (!SendWrites(o, writes))
            return;
        // The read-back runs only when something was written; nothing is saved when it fails.
        if (options.verify && !writes.empty() && !ReadBackWhole(o, selection))
            return;
        // The flag is set before the call, so a failure or an error raised inside the save still
        // shows that the save was sent.
        const Step save = [this, &o] {
            o.saveSent = true;
            return m_radio.SaveSettings();
        };
        // A false result without the flag means the run stopped before the save; with the flag,
        // the save was sent, so the run goes on to set its ending.
        if (!RunStep(save, o) && !o.saveSent)
            return;
        // An ending that RunStep set after the save is kept rather than overwritten with Done.
        if (o.ending == RunEnding::Disconnected || o.ending == RunEnding::WentSilent)
            return;
        o.ending = o.errors == 0 ? RunEnding::Done : RunEnding::DoneWithErrors;
    });
}
