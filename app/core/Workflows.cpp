#include "app/core/Workflows.h"

#include "app/core/BaudScan.h"
#include "app/core/FormModel.h"
#include "app/core/UploadCheck.h"
#include "radio/TavoRadio.h"
#include "util/NumberFormat.h"
#include "util/Error.h"
#include "util/LogSink.h"
#include "util/Prompts.h"
#include "util/TextHelpers.h"
#include "util/Waits.h"

Workflows::Workflows(TavoRadio &radio, FormModel &form, Prompts &prompts, QObject *parent)
    : QObject(parent)
    , m_radio(radio)
    , m_form(form)
    , m_prompts(prompts)
{
}

Workflows::RunGuard::RunGuard(Workflows &owner)
    : m_owner(owner)
{
    m_owner.m_running = true;
    m_owner.m_radioAnswered = false;
    m_owner.m_stopRequested = false;
    Q_EMIT m_owner.RunningChanged(true);
    m_owner.m_answeringBaud = 0;
}

Workflows::RunGuard::~RunGuard()
{
    m_owner.m_radio.COM_Close();
    m_owner.m_running = false;
    m_owner.m_stopRequested = false;
    Q_EMIT m_owner.ProgressChanged(0, 0);
    Q_EMIT m_owner.RunningChanged(false);
}

void Workflows::RequestStop()
{
    if (m_running)
        m_stopRequested = true;
}

bool Workflows::StopHere(CommandResult &result)
{
    if (!m_stopRequested)
        return false;
    result.stopped = true;
    result.stoppedText = QStringLiteral("Stopped after %1 of %2 steps.").arg(m_done).arg(m_total);
    LogLine(result.stoppedText);
    return true;
}

QString Workflows::BusyText()
{
    return QStringLiteral("A transfer with the radio is running; wait until it has finished.");
}

namespace {
CommandResult Busy()
{
    StatusLine(Workflows::BusyText());
    CommandResult result;
    result.outcome = CommandResult::Outcome::Busy;
    return result;
}
} // namespace

CommandResult Workflows::Download()
{
    return m_running ? Busy() : RunDownload();
}

CommandResult Workflows::Upload(FccAnswer answer)
{
    if (m_running)
        return Busy();
    const UploadCheck check = CheckFormForUpload(m_form, m_prompts, CurrentNumberFormat());
    if (!check.problems.isEmpty()) {
        m_prompts.ShowMessage(MessageKind::Error, RefusalText(check.problems));
        CommandResult result;
        result.outcome = CommandResult::Outcome::Refused;
        result.problems = check.problems;
        return result;
    }
    return RunUpload(check.configuration, answer);
}

CommandResult Workflows::UploadConfiguration(const RadioConfiguration &configuration, FccAnswer answer)
{
    return m_running ? Busy() : RunUpload(configuration, answer);
}

void Workflows::StartProgress(int total)
{
    m_done = 0;
    m_total = total;
    Q_EMIT ProgressChanged(m_done, m_total);
}

void Workflows::StepDone()
{
    if (m_done < m_total)
        ++m_done;
    Q_EMIT ProgressChanged(m_done, m_total);
}

bool Workflows::DeviceVanished() const
{
    return m_radio.PortVanished();
}

QString Workflows::DisconnectedText() const
{
    return QStringLiteral("COM%1 (%2) was disconnected during the transfer.").arg(m_radio.ComNumber()).arg(m_radio.Device());
}

QString Workflows::DisconnectedNote() const
{
    // A device gone during the wake-up was named by the wake-up's own message.
    return DeviceVanished() && m_radioAnswered ? QStringLiteral("\r\n\r\n") + DisconnectedText() : QString();
}

bool Workflows::WakeAtChosenRate()
{
    QByteArray reply;
    bool awake = m_radio.Tavo_Attention(reply);
    LogLine(QStringLiteral(" Wakeup result: %1").arg(BoolToOkFail(awake)));
    // A refused password or a pulled plug will not mend itself in half a second.
    if (!awake && m_radio.LastAttentionFailure() != TavoRadio::AttentionFailure::PasswordRefused
        && !m_radio.PortVanished()) {
        WaitSeconds(0.5);
        m_radio.InputBuffer.clear();
        awake = m_radio.Tavo_Attention(reply);
        LogLine(QStringLiteral(" Wakeup result, 2nd try: %1").arg(BoolToOkFail(awake)));
    }
    return awake;
}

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
    return false;
}

void Workflows::ShowWakeFailure(qint32 baud, bool bytesArrived)
{
    QString text;
    if (m_radio.PortVanished())
        text = DisconnectedText();
    else if (m_radio.LastAttentionFailure() == TavoRadio::AttentionFailure::PasswordRefused)
        text = QStringLiteral("The radio refused the programming password; set [OPTIONS] ProgrammingPassword in "
                              "Settings.ini.");
    else if (bytesArrived && m_radio.LastAttentionFailure() == TavoRadio::AttentionFailure::NoWakeReply)
        text = QStringLiteral("Bytes arrived but no reply could be read: check the baud rate or the cable.");
    else
        text = QStringLiteral("Unable to communicate with radio on COM%1 at %2 BAUD!\r\n\r\nIs the device turned on, "
                              "connected, at the selected baud rate?")
                   .arg(m_radio.ComNumber())
                   .arg(baud);
    LogLine(QStringLiteral("> ") + text);
    m_prompts.ShowMessage(MessageKind::Error, text);
}

bool Workflows::WakeRadio()
{
    const qint64 bytesBefore = m_radio.BytesReceived();
    const qint32 chosen = m_radio.Baud();
    qint32 used = chosen;
    bool awake = WakeAtChosenRate();
    // Only a radio that answered nothing at all may be listening at another rate.
    if (!awake && !m_radio.PortVanished()
        && m_radio.LastAttentionFailure() == TavoRadio::AttentionFailure::NoWakeReply) {
        const BaudScanResult scan = ScanCableRates(m_radio, m_form.Port.Text(), chosen);
        if (scan.answeringBaud > 0) {
            m_answeringBaud = scan.answeringBaud;
            if (!UseOtherBaud(chosen, scan.answeringBaud)) {
                LogLine(QStringLiteral("> The radio answers at %1 baud; not used.").arg(scan.answeringBaud));
                m_radio.COM_Close();
                return false;
            }
            m_form.Baud.SetIndex(static_cast<int>(m_form.Baud.Items().indexOf(QString::number(scan.answeringBaud))));
            used = scan.answeringBaud;
            QByteArray reply;
            awake = m_radio.Tavo_Attention(reply);
            LogLine(QStringLiteral(" Wakeup result at %1 baud: %2").arg(scan.answeringBaud).arg(BoolToOkFail(awake)));
        }
    }
    if (!awake)
        ShowWakeFailure(used, m_radio.BytesReceived() > bytesBefore);
    m_radioAnswered = awake;
    return awake;
}
