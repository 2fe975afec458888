#include "app/core/Workflows.h"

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

bool Workflows::WakeRadio()
{
    QByteArray reply;
    bool awake = m_radio.Tavo_Attention(reply);
    LogLine(QStringLiteral(" Wakeup result: %1").arg(BoolToOkFail(awake)));
    if (!awake) {
        WaitSeconds(0.5);
        m_radio.InputBuffer.clear();
        awake = m_radio.Tavo_Attention(reply);
        LogLine(QStringLiteral(" Wakeup result, 2nd try: %1").arg(BoolToOkFail(awake)));
    }
    if (!awake) {
        m_prompts.ShowMessage(MessageKind::Error,
                              QStringLiteral("Unable to communicate with radio on COM%1 at %2 BAUD!\r\n\r\nIs the "
                                             "device turned on, connected, at the selected baud rate?")
                                  .arg(m_radio.ComNumber())
                                  .arg(m_radio.Baud()));
    }
    m_radioAnswered = awake;
    return awake;
}
