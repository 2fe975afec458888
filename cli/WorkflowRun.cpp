#include "cli/WorkflowRun.h"

#include "app/core/Workflows.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/StopRelay.h"
#include "util/Error.h"

#include <algorithm>
#include <exception>

WorkflowOutcome RunWorkflow(CliSession &session, Workflows &workflows, const std::function<CommandResult()> &run,
                            ReportStream report)
{
    SignalStopRelay relay;
    return RunWorkflow(session, workflows, run, relay, report);
}

WorkflowOutcome RunWorkflow(CliSession &session, Workflows &workflows, const std::function<CommandResult()> &run,
                            StopRelay &stop, ReportStream report)
{
    ProgressPrinter &progress = session.Progress();
    const QMetaObject::Connection shown = QObject::connect(
        &workflows, &Workflows::ProgressChanged, [&progress](int done, int total) { progress.Update(done, total); });

    WorkflowOutcome outcome;
    QString &raisedText = outcome.raisedText;
    session.ForgetStatus();
    stop.Attach(&workflows);
    try {
        outcome.result = run();
    } catch (const VexrError &e) {
        outcome.raised = true;
        raisedText = e.Message();
    } catch (const std::exception &e) {
        outcome.raised = true;
        raisedText = QString::fromLocal8Bit(e.what());
    }
    stop.Detach(&workflows);
    QObject::disconnect(shown);
    progress.Update(0, 0);

    Console &console = session.Out();
    const auto reportLine = [&console, report](const QString &text) {
        if (report == ReportStream::Out)
            console.Out(text);
        else
            console.Err(text);
    };
    // The closing report is the run's last status text; a declined upload
    // has none.
    outcome.report = session.LastStatus().trimmed().isEmpty() ? QString() : session.LastStatus();
    if (!outcome.report.isEmpty())
        reportLine(outcome.report);
    const CommandResult &r = outcome.result;
    if (!r.readBack.isEmpty())
        reportLine(r.readBack);
    if (r.stopped)
        reportLine(r.stoppedText);
    if (outcome.raised)
        session.Out().Err(QStringLiteral("Error: ") + raisedText);
    if (!workflows.RadioAnswered() && workflows.AnsweringBaud() > 0) {
        session.Out().Err(QStringLiteral("Error: No answer at %1 baud; the radio answers at %2 baud: use --baud %2 "
                                         "or --baud auto.")
                              .arg(session.Form().Baud.Text())
                              .arg(workflows.AnsweringBaud()));
    }

    using Outcome = CommandResult::Outcome;
    if (r.stopped && stop.Signal() != 0)
        outcome.status = 128 + stop.Signal();
    else if (!outcome.raised && outcome.result.outcome == Outcome::Declined)
        outcome.status = kExitFccFindings;
    else if (!outcome.raised && outcome.result.outcome == Outcome::Refused)
        outcome.status = kExitUsage;
    else if (workflows.DeviceVanished())
        outcome.status = kExitDisconnected;
    else if (!workflows.RadioAnswered())
        outcome.status = kExitNoRadio;
    else if (outcome.raised || outcome.result.errors > 0 || r.stopped)
        outcome.status = kExitCountedErrors;
    else
        outcome.status = kExitOk;
    return outcome;
}

RadioRun RadioRunOf(const CliSession &session, const Workflows &workflows, const WorkflowOutcome &outcome)
{
    const CommandResult &r = outcome.result;
    RadioRun run;
    run.status = outcome.status;
    // A run that raised has counted its interruption in a report it could
    // not hand back.
    run.errors = outcome.raised ? std::max(r.errors, 1) : r.errors;
    run.serialNumber = r.radioSerialNumber;
    run.report = PlainLines(outcome.report);
    run.readBack = r.readBack;
    run.backupPath = r.backupPath;
    if (r.radioAnswered)
        run.configuration = r.configuration;

    QList<RunMessage> &m = run.messages;
    const QStringList &shown = session.Prompts().Errors();
    if (outcome.raised)
        m.append({QStringLiteral("transfer-failed"), outcome.raisedText});
    if (workflows.DeviceVanished())
        m.append({QStringLiteral("disconnected"), workflows.DisconnectedText()});
    else if (!workflows.RadioAnswered() && !outcome.raised)
        m.append({QStringLiteral("no-radio"), shown.isEmpty() ? outcome.report : PlainLines(shown.last())});
    for (const QString &problem : r.problems)
        m.append({QStringLiteral("radio-refused"), problem});
    if (r.readBackDiffering > 0)
        m.append({QStringLiteral("read-back-differs"), r.readBack});
    if (r.stopped)
        m.append({QStringLiteral("stopped"), r.stoppedText});
    if (m.isEmpty() && r.errors > 0)
        m.append({QStringLiteral("counted-errors"), run.report});
    return run;
}

void SetBaudAnswer(Workflows &workflows, const CliRequest &request)
{
    workflows.SetBaudAnswer(request.baudAuto ? Workflows::BaudAnswer::Accept : Workflows::BaudAnswer::Decline);
}

int FinishWithLog(CliSession &session, const QString &path, int status)
{
    if (path.isEmpty())
        return status;
    try {
        session.WriteWholeLog(path);
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: the log was not written. ") + e.Message());
        return status == kExitOk ? kExitUsage : status;
    }
    return status;
}
