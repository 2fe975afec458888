/*
 * Shared machinery of the download and upload runs: the guard that marks a run and closes the
 * port, the progress counters, opening and waking the radio with a search of other cable rates,
 * the wrapper around each step, and the closing of the outcome. A run creates a RunGuard and calls
 * StartProgress. Inside RunExchanges it calls OpenAndWake, then passes each exchange through
 * RunStep. RunStep counts the step, honours a stop request, and watches for a vanished port and a
 * silent radio. RunExchanges turns a raised error into an ending and always ends with Finish. The
 * counters m_done, m_total and m_silentSteps, and the flags m_running and m_stopRequested, are
 * shared by all of these and reset by the guard.
 */
#include "app/core/Workflows.h"

#include "app/core/BaudScan.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"
#include "util/LogSink.h"
#include "util/Prompts.h"
#include "util/TextHelpers.h"
#include "util/Waits.h"

#include <exception>

namespace {
// Two exchanges in a row without a byte back, and the radio gets one
// wake-up to show that it is still there.
constexpr int kSilentStepsBeforeWakeUp = 2;

// "COM7 (/dev/ttyUSB0) was disconnected ..."; a server's address is its
// own device name and is said once.
QString DisconnectedText(const PortAddress &port, const QString &device)
{
    // A network address is its own device name, so only the log name is given; a serial port also
    // shows its device path.
    if (port.IsNetwork())
        return QStringLiteral("%1 was disconnected during the transfer.").arg(port.LogName());
    return QStringLiteral("%1 (%2) was disconnected during the transfer.").arg(port.LogName(), device);
}
} // namespace

// Only references are kept, so the radio and the prompts must outlive this object.
Workflows::Workflows(TavoRadio &radio, Prompts &prompts, QObject *parent)
    : QObject(parent)
    , m_radio(radio)
    , m_prompts(prompts)
{
}

// Clears a stop request and the silence count left from an earlier run, so neither carries into
// this one.
Workflows::RunGuard::RunGuard(Workflows &owner)
    : m_owner(owner)
{
    m_owner.m_running = true;
    m_owner.m_stopRequested = false;
    m_owner.m_silentSteps = 0;
    Q_EMIT m_owner.RunningChanged(true);
}

// Runs on every way out of the run, including an exception that escapes RunExchanges. Clearing the
// stop flag here means a request that arrives as the run ends cannot stop the next run.
Workflows::RunGuard::~RunGuard()
{
    m_owner.m_radio.Close();
    m_owner.m_running = false;
    m_owner.m_stopRequested = false;
    Q_EMIT m_owner.ProgressChanged(0, 0);
    Q_EMIT m_owner.RunningChanged(false);
}

// Outside a run the request is dropped; the guard's constructor would clear it anyway.
void Workflows::RequestStop()
{
    if (m_running)
        m_stopRequested = true;
}

QString Workflows::BusyText()
{
    return QStringLiteral("A transfer with the radio is running; wait until it has finished.");
}

// done/total starts at 0/total; the bar shows the estimate made before the run.
void Workflows::StartProgress(int total)
{
    m_done = 0;
    m_total = total;
    Q_EMIT ProgressChanged(m_done, m_total);
}

// `more` may be negative: Upload passes the difference that sets the total to an exact remaining
// count.
void Workflows::ExtendProgress(int more)
{
    m_total += more;
    Q_EMIT ProgressChanged(m_done, m_total);
}

// Capped at the total, so a step outside the estimate cannot push the bar past full (done 5 of 5
// stays 5).
void Workflows::StepDone()
{
    if (m_done < m_total)
        ++m_done;
    Q_EMIT ProgressChanged(m_done, m_total);
}

// At most two wake-ups at the cable rate already open, the second after half a second.
bool Workflows::WakeAtChosenRate()
{
    QByteArray reply;
    bool awake = m_radio.Wake(reply);
    LogLine(QStringLiteral(" Wakeup result: %1").arg(BoolToOkFail(awake)));
    // A refused password or a pulled plug will not mend itself in half a second.
    if (!awake && m_radio.LastAttentionFailure() != TavoRadio::AttentionFailure::PasswordRefused
        && !m_radio.PortVanished()) {
        WaitSeconds(0.5);
        // Discards what the first attempt left in the receive buffer, so the second reply is read
        // on its own.
        m_radio.DropReceivedBytes();
        awake = m_radio.Wake(reply);
        LogLine(QStringLiteral(" Wakeup result, 2nd try: %1").arg(BoolToOkFail(awake)));
    }
    return awake;
}

// Ask prompts the user; Accept only informs and goes on; Decline refuses without a prompt.
bool Workflows::UseOtherBaud(qint32 chosen, qint32 found)
{
    switch (m_baudAnswer) {
    case BaudAnswer::Ask:
        return m_prompts.AskYesNo(MessageKind::Warning, QStringLiteral("The radio answers at %1 baud, not %2. Use %1 baud?")
                                                            .arg(found)
                                                            .arg(chosen));
    case BaudAnswer::Accept:
        m_prompts.ShowMessage(MessageKind::Information, QStringLiteral("Radio found at %1 baud.").arg(found));
        return true;
    case BaudAnswer::Decline:
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Picks the cause by precedence: a refused password first, then bytes that arrived without a
// readable wake reply (a rate or cable fault), then the general message with port and rate.
QString Workflows::WakeFailureText(const RunOutcome &outcome, bool bytesArrived) const
{
    if (m_radio.LastAttentionFailure() == TavoRadio::AttentionFailure::PasswordRefused)
        return QStringLiteral("The radio refused the programming password; set [OPTIONS] ProgrammingPassword in "
                              "Settings.ini.");
    if (bytesArrived && m_radio.LastAttentionFailure() == TavoRadio::AttentionFailure::NoWakeReply)
        return QStringLiteral("Bytes arrived but no reply could be read: check the baud rate or the cable.");
    return QStringLiteral("Unable to communicate with radio on %1 at %2 BAUD!\r\n\r\nIs the device turned on, "
                          "connected, at the selected baud rate?")
        .arg(outcome.port.LogName())
        .arg(outcome.baud);
}

// Counts two progress steps, the open and the wake, matching the 2 that StartProgress adds in both
// runs.
bool Workflows::OpenAndWake(const RunTarget &target, RunOutcome &o)
{
    bool opened = false;
    try {
        opened = m_radio.Open(target.port, target.baud);
    } catch (const VexrError &e) {
        o.cause = e.Message();
    }
    if (!opened) {
        // A plain false from Open gets this general cause.
        if (o.cause.isEmpty())
            o.cause = QStringLiteral("Unable to open the selected COM port!");
        LogLine(QStringLiteral("> ") + o.cause);
        o.ending = RunEnding::PortNotOpened;
        ++o.errors;
        return false;
    }
    // The open step counts only when the port really opened.
    StepDone();

    // The byte count before the wake-ups tells WakeFailureText whether anything at all came back.
    const qint64 bytesBefore = m_radio.BytesReceived();
    bool awake = WakeAtChosenRate();
    // Only a radio that answered nothing at all may be listening at another rate.
    if (!awake && !m_radio.PortVanished()
        && m_radio.LastAttentionFailure() == TavoRadio::AttentionFailure::NoWakeReply) {
        const BaudScanResult scan = ScanCableRates(m_radio, target.port.Text(), target.baud);
        if (scan.answeringBaud > 0) {
            o.answeringBaud = scan.answeringBaud;
            // On a refusal the port is closed and `awake` stays false, so the block below ends the
            // run as NoAnswer and keeps this cause.
            if (!UseOtherBaud(target.baud, scan.answeringBaud)) {
                LogLine(QStringLiteral("> The radio answers at %1 baud; not used.").arg(scan.answeringBaud));
                o.cause = QStringLiteral("The radio answers at %1 baud, not at %2 baud.")
                              .arg(scan.answeringBaud)
                              .arg(target.baud);
                m_radio.Close();
            } else {
                // The outcome reports the rate now in use; this single wake-up has no retry.
                o.baud = scan.answeringBaud;
                QByteArray reply;
                awake = m_radio.Wake(reply);
                LogLine(QStringLiteral(" Wakeup result at %1 baud: %2").arg(o.baud).arg(BoolToOkFail(awake)));
            }
        }
    }
    if (!awake) {
        ++o.errors;
        if (m_radio.PortVanished()) {
            o.ending = RunEnding::Disconnected;
            o.cause = DisconnectedText(o.port, m_radio.Device());
        } else {
            o.ending = RunEnding::NoAnswer;
            // A cause already set, such as a refused other rate, is kept.
            if (o.cause.isEmpty())
                o.cause = WakeFailureText(o, m_radio.BytesReceived() > bytesBefore);
        }
        LogLine(QStringLiteral("> ") + o.cause);
        return false;
    }
    // The wake step counts only after an answer.
    o.radioAnswered = true;
    StepDone();
    return true;
}

// Called from RunStep once m_silentSteps reaches the limit; a wake-up that succeeds sets the count
// back to zero and the run goes on.
bool Workflows::RadioStillThere(RunOutcome &o)
{
    LogLine(QStringLiteral("> The radio did not answer %1 exchanges in a row; trying to wake it.")
                .arg(kSilentStepsBeforeWakeUp));
    if (WakeAtChosenRate()) {
        m_silentSteps = 0;
        return true;
    }
    ++o.errors;
    // The cause is left empty; Finish fills in the disconnection text.
    if (m_radio.PortVanished()) {
        o.ending = RunEnding::Disconnected;
        return false;
    }
    o.ending = RunEnding::WentSilent;
    o.cause = QStringLiteral("The radio on %1 stopped answering and did not answer a wake-up.").arg(o.port.LogName());
    LogLine(QStringLiteral("> ") + o.cause);
    return false;
}

// A stop is honoured before the step runs, so the radio is never left inside an exchange. A failed
// step is counted as an error and as done, and the run goes on unless the port vanished or the
// radio went silent.
bool Workflows::RunStep(const Step &step, RunOutcome &o, bool &ok)
{
    ok = false;
    if (m_stopRequested) {
        o.ending = RunEnding::Stopped;
        LogLine(QStringLiteral("Stopped after %1 of %2 steps.").arg(m_done).arg(m_total));
        return false;
    }
    const qint64 bytesBefore = m_radio.BytesReceived();
    ok = step();
    if (!ok)
        ++o.errors;
    StepDone();
    if (m_radio.PortVanished()) {
        o.ending = RunEnding::Disconnected;
        return false;
    }
    // Any byte received resets the count. Two steps in a row with no byte back bring it to 2,
    // which triggers one wake-up in RadioStillThere.
    m_silentSteps = m_radio.BytesReceived() == bytesBefore ? m_silentSteps + 1 : 0;
    return m_silentSteps < kSilentStepsBeforeWakeUp || RadioStillThere(o);
}

// For callers that do not need to know how the step itself went.
bool Workflows::RunStep(const Step &step, RunOutcome &o)
{
    bool ok = false;
    return RunStep(step, o, ok);
}

// Only VexrError and std::exception are caught; anything else propagates past Finish, and the
// guard still closes the port.
RunOutcome Workflows::RunExchanges(RunOutcome &o, const std::function<void()> &exchanges)
{
    try {
        exchanges();
    } catch (const VexrError &e) {
        EndWithRaised(o, e.Message());
    } catch (const std::exception &e) {
        EndWithRaised(o, QString::fromLocal8Bit(e.what()));
    }
    return Finish(o);
}

// Used for errors raised out of an exchange; the ending depends on whether the device is still
// present.
void Workflows::EndWithRaised(RunOutcome &o, const QString &text)
{
    // The interrupted step counts.
    ++o.errors;
    // A vanished device gets no cause here; Finish writes the disconnection text.
    if (m_radio.PortVanished()) {
        o.ending = RunEnding::Disconnected;
        return;
    }
    o.ending = RunEnding::Failed;
    o.cause = text;
    LogLine(QStringLiteral("> ") + text);
}

// Takes the counts after the bar is cleared. ProgressChanged(0, 0) does not reset m_done or
// m_total, so the outcome still shows how far the run got.
RunOutcome Workflows::Finish(RunOutcome &o)
{
    m_radio.Close();
    Q_EMIT ProgressChanged(0, 0);
    o.step = m_done;
    o.steps = m_total;
    if (o.ending == RunEnding::Disconnected && o.cause.isEmpty())
        o.cause = DisconnectedText(o.port, m_radio.Device());
    // A download that read the serial number as part of the configuration also reports it in the
    // outcome's own field.
    if (o.serialNumber.isEmpty() && o.kind == RunKind::Download
        && o.configuration.identity.serialNumber.IsKnown())
        o.serialNumber = o.configuration.identity.serialNumber.Value();
    // A channel count is recorded only when the radio announced more than kChannelCount.
    if (m_radio.LastAnnouncedChannelCount() > kChannelCount)
        o.announcedChannels = m_radio.LastAnnouncedChannelCount();
    const QString code = EndingCode(o);
    // Each ending with a code puts one entry at the front of the error list, with its cause, or
    // else the closing sentence, and line breaks made \n.
    if (!code.isEmpty()) {
        QString message = o.cause.isEmpty() ? ClosingSentence(o) : o.cause;
        o.errorList.prepend({code, message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))});
    }
    LogLine(ClosingSentence(o));
    return o;
}
