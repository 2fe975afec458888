// Upload: writes a checked configuration into the radio, behind the FCC
// liability question.
#include "app/core/FormModel.h"
#include "app/core/ReadBack.h"
#include "app/core/UploadBackup.h"
#include "app/core/Workflows.h"
#include "channels/FccRuleCheck.h"
#include "radio/TavoRadio.h"
#include "radio/ValueTables.h"
#include "util/LogSink.h"
#include "util/ShownText.h"
#include "util/Prompts.h"

namespace {
// The write loop stops once the failure count passes this: errors is still zero when the writes
// begin, so the sixth refused write (errors becomes 6) ends the upload before any read-back or
// save.
constexpr int kMaxFailedWrites = 5;
// The most characters of a list quoted in a message box, used for both the FCC findings and the
// channels outside the radio's range; text past it is dropped without a marker.
constexpr int kFccMessageLimit = 1200;

// Quotes only the first kFccMessageLimit characters of the findings, so a long list still gives a
// question of bounded length.
QString LiabilityQuestion(const QString &problems)
{
    return QStringLiteral("The following errors were found in your frequency list:\r\n%1\r\nProgramming a radio with "
                          "an unlicensed frequency will result in fines exceeding $10,000 per day of operation!\r\n"
                          "Since you are the party responsible for programming, you accept all liability from FCC "
                          "enforcement actions. Do you agree to accept all financial and punitive responsibility?")
        .arg(problems.left(kFccMessageLimit));
}

// Settings keep voltages in tenths; the radio takes volts, so 118 becomes 11.8.
double Volts(const Setting<int> &tenths)
{
    return tenths.Value() / 10.0;
}
} // namespace

// Only FccAnswer::Ask shows anything; Accept and Decline give their answer without a prompt, and
// Ask returns whatever the user chose.
bool Workflows::AskFcc(const QString &findings, FccAnswer answer)
{
    switch (answer) {
    case FccAnswer::Ask:
        return m_prompts.AskYesNo(MessageKind::Warning, LiabilityQuestion(findings));
    case FccAnswer::Accept:
        return true;
    case FccAnswer::Decline:
        return false;
    }
    // Reached only for a value outside the three handled above, which counts as declining.
    return false;
}

// Every value here has passed the upload checks: each writer gets the
// value as the user saw it, nothing is defaulted or cut on the way. The
// save command is not among them: it comes after the read-back.
std::vector<Workflows::Step> Workflows::UploadSteps(const RadioConfiguration &c)
{
    // Every step reads its value through references into `c` and the radio when it runs, not when
    // it is built, so `c` must stay alive and unchanged until the steps have run; RunUpload
    // rebuilds the steps when the configuration is replaced.
    const RadioSettings &s = c.settings;
    TavoRadio &radio = m_radio;
    // Ten settings steps always run, in this order, followed by the bridge steps when there are
    // any and then the two table steps.
    std::vector<Step> steps = {
        [&] { return radio.Tavo_SetWorkMode(s.workMode.Value()); },
        [&] { return radio.Tavo_SetProtocol(s.protocol.Value()); },
        [&] { return radio.Tavo_SetFEC(s.fec.Value()); },
        [&] { return radio.Tavo_SetTxPowerLevel(PowerLevelLabels().value(s.powerLevel.Value())); },
        [&] { return radio.Tavo_SetLinkRate(s.linkRate.Value()); },
        [&] { return radio.Tavo_SetUARTRate(s.uartRate.Value()); },
        [&] { return radio.Tavo_SetFCCID(s.callSign.Value()); },
        [&] { return radio.Tavo_SetFCCIDInterval(s.callSignInterval.Value()); },
        [&] { return radio.Tavo_SetWarnVoltage(Volts(s.warningDecivolts)); },
        [&] { return radio.Tavo_SetTxDisableVoltage(Volts(s.txDisableDecivolts)); },
    };
    // Without an enabled bridge no server value is written, and the radio keeps its own.
    if (c.network.enabled) {
        const NetworkBridge &n = c.network;
        steps.insert(steps.end(), {
            [&] { return radio.Tavo_SetServerType(n.serverType.Value()); },
            [&] { return radio.Tavo_SetServerAddress(n.address.Value()); },
            [&] { return radio.Tavo_SetServerPort(n.port.Value()); },
            [&] { return radio.Tavo_SetServerMountPoint(n.mountPoint.Value()); },
            [&] { return radio.Tavo_SetServerUser(n.user.Value()); },
            // A configuration without the password leaves the radio's own.
            [&] { return n.password.IsAbsent() || radio.Tavo_SetServerPassword(n.password.Value().Reveal()); },
            [&] { return radio.Tavo_SetServerAgent(n.agent.Value()); },
            [&] { return radio.Tavo_SetServerAPN(n.apn.Value()); },
        });
    }
    // The table step succeeds without sending anything when the count is zero or less, so a
    // configuration without channels leaves the radio's table; the step still takes its place in
    // the progress count.
    const ChannelTable &table = c.channels.Value();
    steps.insert(steps.end(), {
        [&] { return table.count <= 0 || radio.Tavo_SetChannels(table.records, table.count); },
        [&] { return radio.Tavo_SetCurrentChannelNumber(s.currentChannel.Value()); },
    });
    return steps;
}

// Closes the port and clears the progress bar before any message, then gathers the stop text, the
// read-back summary and the backup path to follow the box's text.
void Workflows::ReportUpload(CommandResult &result, bool allWritesRan)
{
    result.radioAnswered = m_radioAnswered;
    m_radio.COM_Close();
    Q_EMIT ProgressChanged(0, 0);
    StatusLine(QStringLiteral("Radio updated with %1 errors.").arg(result.errors));
    QString extra;
    if (result.stopped)
        extra += QStringLiteral("\r\n\r\n") + result.stoppedText;
    if (!result.readBack.isEmpty())
        extra += QStringLiteral("\r\n\r\n") + result.readBack;
    if (!result.backupPath.isEmpty())
        extra += QStringLiteral("\r\n\r\nBackup: ") + result.backupPath;
    // A quiet run still closes the port and sets the status line, but shows no box.
    if (m_quietReport)
        return;
    // The success box needs all three: no errors counted, the write loop completed, and no stop;
    // anything else, a differing read-back included, gets the warning with the error count.
    if (result.errors == 0 && allWritesRan && !result.stopped) {
        // "Succesful" is the radio maker's own spelling, kept on purpose.
        m_prompts.ShowDelayMessage(QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio") + extra);
    } else {
        m_prompts.ShowMessage(MessageKind::Information,
                              QStringLiteral("Warning!\r\n\r\nThere were %1 error(s) while uploading.\r\n\r\n"
                                             "Please check radio configuration.")
                                      .arg(result.errors)
                                  + DisconnectedNote() + extra);
    }
}

// Reads the whole radio into a separate configuration, one progress step per read, and writes it
// to a backup file before anything is written; returns false when the upload must not go on.
bool Workflows::TakeBackup(CommandResult &result)
{
    RadioConfiguration backup;
    int errors = 0;
    LogLine(QStringLiteral("Backup of the radio before the upload:"));
    for (const Step &read : DownloadSteps(backup, false)) {
        if (StopHere(result))
            return false;
        if (!read())
            ++errors;
        StepDone();
    }
    // Any failed read stops the upload: a backup read in part is not written, and the errors join
    // the run's count.
    if (errors > 0) {
        result.errors += errors;
        const QString text = QStringLiteral("The backup read of the radio had %1 error(s); nothing was written to "
                                            "the radio.\r\n\r\nTry again, or turn the backup before upload off "
                                            "to upload without one.")
                                 .arg(errors);
        LogLine(text);
        if (!m_quietReport)
            m_prompts.ShowMessage(MessageKind::Error, text);
        return false;
    }
    if (backup.identity.serialNumber.IsKnown())
        result.radioSerialNumber = backup.identity.serialNumber.Value();
    const QString folder = m_uploadOptions.backupFolder.isEmpty() ? BackupFolder() : m_uploadOptions.backupFolder;
    // WriteBackup raises when the file cannot be made; the exception leaves through RunUpload's
    // catch, which counts it as one error.
    result.backupPath = WriteBackup(backup, folder);
    LogLine(QStringLiteral("Backup: %1").arg(result.backupPath));

    bool readable = false;
    // The range comes from the backup just read, so this check holds even for an upload from a
    // file without a window; the channels checked are those of the configuration actually being
    // sent, after any choice by serial number.
    const QStringList outside = ChannelsOutsideRadioRange(result.configuration.channels.Value(),
                                                          backup.identity.frequencyRange.Value(), readable);
    // An unreadable range is only logged: the upload goes on with the channels unchecked against
    // it.
    if (!readable) {
        LogLine(QStringLiteral(" !The radio's frequency range '%1' cannot be read; channels not checked against it.")
                    .arg(QuotedExcerpt(backup.identity.frequencyRange.Value())));
    }
    // Each channel frequency outside the range counts as one error, and nothing is written.
    if (!outside.isEmpty()) {
        result.errors += static_cast<int>(outside.size());
        for (const QString &line : outside)
            LogLine(line);
        const QString text = QStringLiteral("Channels outside the radio's frequency range; nothing was written to "
                                            "the radio:\r\n%1")
                                 .arg(outside.join(QStringLiteral("\r\n")).left(kFccMessageLimit));
        if (!m_quietReport)
            m_prompts.ShowMessage(MessageKind::Error, text);
        return false;
    }
    return true;
}

// Reads the serial number and lets m_radioChoice pick the configuration for that radio; a failed
// read or no choice counts one error, and the choice's own explanation is logged and kept in the
// problems.
bool Workflows::ChooseForRadio(CommandResult &result)
{
    QString serial;
    if (!m_radio.Tavo_GetSerialNumber(serial)) {
        ++result.errors;
        return false;
    }
    result.radioSerialNumber = serial;
    QString problem;
    const std::optional<RadioConfiguration> chosen = m_radioChoice(serial, &problem);
    if (!chosen) {
        LogLine(problem);
        result.problems << problem;
        ++result.errors;
        return false;
    }
    LogLine(QStringLiteral("Values for the radio with serial number %1 chosen.").arg(serial));
    result.configuration = *chosen;
    return true;
}

// The FCC check and its question come before the port is opened, so declining leaves the radio
// untouched and counts no error.
CommandResult Workflows::RunUpload(const RadioConfiguration &configuration, FccAnswer answer)
{
    RunGuard guard(*this);
    CommandResult result;
    result.configuration = configuration;
    int &errors = result.errors;

    result.fccFindings = FccRuleCheck(configuration);
    if (!result.fccFindings.isEmpty()) {
        LogLine(result.fccFindings);
        if (!AskFcc(result.fccFindings, answer)) {
            LogLine(QStringLiteral("Uploaded aborted after FCC Rule Check!"));
            result.outcome = CommandResult::Outcome::Declined;
            return result;
        }
    }

    const UploadOptions options = m_uploadOptions;
    std::vector<Step> writes = UploadSteps(result.configuration);
    ReadBackTally tally;
    std::vector<ReadBackStep> readBack =
        options.verify ? ReadBackSteps(m_radio, result.configuration, tally) : std::vector<ReadBackStep>();
    // A throwaway target, used only to count the backup's reads.
    RadioConfiguration unused;
    const int backupReads = options.backup ? static_cast<int>(DownloadSteps(unused, false).size()) : 0;
    const int choice = m_radioChoice ? 1 : 0;
    // Open and wake, the choice, the backup reads, the writes, the read-back and the save each
    // take one step; for example, ten settings plus the two table steps, with no choice, backup or
    // read-back, gives 2 + 12 + 1 = 15.
    StartProgress(2 + choice + backupReads + static_cast<int>(writes.size() + readBack.size()) + 1);
    try {
        if (!m_radio.COM_Open(m_form.Port.Text(), m_form.Baud.Text())) {
            m_prompts.ShowMessage(MessageKind::Error, QStringLiteral("Unable to open the selected COM port!"));
            ++errors;
            ReportUpload(result, false);
            return result;
        }
        StepDone();
        if (!WakeRadio()) {
            ++errors;
            ReportUpload(result, false);
            return result;
        }
        StepDone();
        if (m_radioChoice) {
            if (!ChooseForRadio(result)) {
                ReportUpload(result, false);
                return result;
            }
            // The steps read the values they send from the configuration
            // they were made for.
            writes = UploadSteps(result.configuration);
            if (options.verify)
                readBack = ReadBackSteps(m_radio, result.configuration, tally);
            StepDone();
        }
        if (options.backup && !TakeBackup(result)) {
            ReportUpload(result, false);
            return result;
        }
        for (const Step &write : writes) {
            if (StopHere(result)) {
                ReportUpload(result, false);
                return result;
            }
            // The count rises only for a failed write, since the increment follows the || and runs
            // only when write() returns false.
            if (!write() && ++errors > kMaxFailedWrites) {
                // Too many refusals: no read-back, and nothing is saved.
                ReportUpload(result, false);
                return result;
            }
            StepDone();
        }
        // Each read-back step records what it finds in `tally`, which the steps hold by reference;
        // the steps rebuilt after a choice use the same tally.
        for (const ReadBackStep &read : readBack) {
            if (StopHere(result)) {
                ReportUpload(result, false);
                return result;
            }
            read();
            StepDone();
        }
        if (options.verify) {
            // Every value the read-back found different counts as an error, so such a run never
            // gets the success box.
            errors += tally.differing;
            result.readBack = tally.Summary();
            result.readBackDiffering = tally.differing;
            LogLine(result.readBack);
        }
        // A stop asked for during the read-back still keeps the settings from being saved.
        if (StopHere(result)) {
            ReportUpload(result, false);
            return result;
        }
        // The save command goes only when everything read back matches; a refused save counts one
        // error, and the step is marked done either way.
        if (tally.AllMatch()) {
            if (!m_radio.Tavo_SaveSettings())
                ++errors;
        } else {
            LogLine(QStringLiteral("Tavo_SaveSettings not sent: the radio does not hold what was written."));
        }
        StepDone();
    } catch (...) {
        // The interrupted step counts, no success is announced, and the user
        // sees the error itself after the report.
        ++errors;
        ReportUpload(result, false);
        throw;
    }
    // Reached with read-back differences too; the errors they added turn the report into the
    // warning.
    ReportUpload(result, true);
    return result;
}
