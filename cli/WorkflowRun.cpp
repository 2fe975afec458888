/*
 * Runs a download or upload for the command line and turns its outcome into printed lines, an exit
 * status and a row for the per-radio table. RunWorkflow forwards the workflow's progress signals
 * to the session's progress printer and attaches the stop relay only while the run function
 * executes. After the run it prints the report lines to the chosen stream and the remaining
 * details through Err. The exit status comes from the ending's row of the table of endings
 * together with the signal the relay caught. The other functions adapt a request or an outcome for
 * the callers.
 */
#include "cli/WorkflowRun.h"

#include "app/core/RunEndings.h"
#include "app/core/Workflows.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/StopRelay.h"
#include "util/Error.h"
#include "util/NumberText.h"

#include <algorithm>

int ExitStatusOf(const RunOutcome &o, int stopSignal)
{
    return EndingRowOf(o).Status(o, stopSignal);
}

RunTarget TargetOf(const CliRequest &request)
{
    RunTarget target;
    target.port = request.port;
    // kDefaultBaud is the fallback handed to TolerantInt with the request's baud text.
    target.baud = TolerantInt(request.baud, kDefaultBaud);
    return target;
}

CliRunEnd RunWorkflow(CliSession &session, Workflows &workflows, const CliRequest &request,
                      const std::function<RunOutcome()> &run, ReportStream report)
{
    // This relay exists only for the one call; a run over several radios passes its own relay to
    // the other overload instead.
    SignalStopRelay relay;
    return RunWorkflow(session, workflows, request, run, relay, report);
}

namespace {
// What the command line says besides the report: the box's text the window
// would show (never the success notice), the differences, and a hint when
// the radio answers at another rate.
void PrintDetails(Console &console, const RunOutcome &o, const CliRequest &request)
{
    const ClosingMessage message = ClosingMessageOf(o);
    // Done and DoneWithErrors are the only endings that print the closing box's text; every other
    // ending prints the cause, problems, differences and backup line instead.
    const bool fine = o.ending == RunEnding::Done || o.ending == RunEnding::DoneWithErrors;
    if (fine && message.form != ClosingMessage::Form::None) {
        const bool warning = message.form == ClosingMessage::Form::Warning;
        console.Err((warning ? QStringLiteral("Warning: ") : QString()) + message.text);
    } else if (!fine) {
        // A Refused ending leaves out the cause line; its problems are still printed below.
        if (!o.cause.isEmpty() && o.ending != RunEnding::Refused)
            console.Err(QStringLiteral("Error: ") + o.cause);
        for (const QString &problem : o.problems)
            console.Err(problem);
        for (const QString &line : DifferenceLines(o))
            console.Err(line);
        const QString backup = BackupLine(o);
        if (!backup.isEmpty())
            console.Err(backup);
    }
    // Checked for every ending. For example, --baud 9600 with a radio that answers at 115200
    // prints "No answer at 9600 baud; the radio answers at 115200 baud".
    if (!o.radioAnswered && o.answeringBaud > 0) {
        console.Err(QStringLiteral("Error: No answer at %1 baud; the radio answers at %2 baud: use --baud %2 "
                                   "or --baud auto.")
                        .arg(request.baud)
                        .arg(o.answeringBaud));
    }
}
} // namespace

CliRunEnd RunWorkflow(CliSession &session, Workflows &workflows, const CliRequest &request,
                      const std::function<RunOutcome()> &run, StopRelay &stop, ReportStream report)
{
    ProgressPrinter &progress = session.Progress();
    const QMetaObject::Connection shown = QObject::connect(
        &workflows, &Workflows::ProgressChanged, [&progress](int done, int total) { progress.Update(done, total); });

    CliRunEnd end;
    // Attach and Detach bracket run(), so a signal can reach the workflow only while it is
    // running; run() returns only when the run is over.
    stop.Attach(&workflows);
    end.outcome = run();
    stop.Detach(&workflows);
    QObject::disconnect(shown);
    // Sent after the disconnect, so it is the last update the printer receives for this run.
    progress.Update(0, 0);

    const RunOutcome &o = end.outcome;
    Console &console = session.Out();
    // A declined upload never reached the port; the command says why.
    const QStringList closing = o.ending == RunEnding::Declined ? QStringList() : ReportLines(o);
    for (const QString &line : closing) {
        if (report == ReportStream::Out)
            console.Out(line);
        else
            console.Err(line);
    }
    PrintDetails(console, o, request);
    // The relay's signal is passed on so that ExitStatusOf can tell a stopped run from the other
    // endings.
    end.status = ExitStatusOf(o, stop.Signal());
    return end;
}

RadioRun RadioRunOf(const CliRunEnd &end)
{
    const RunOutcome &o = end.outcome;
    RadioRun run;
    run.status = end.status;
    // An ending that is no error of its own (a stop) still counts in the table.
    run.errors = o.Succeeded() ? o.errors : std::max(o.errors, o.ending == RunEnding::Declined ? 0 : 1);
    run.result = ResultWord(o);
    run.serialNumber = o.serialNumber;
    run.report = ClosingSentence(o);
    run.readBack = ReadBackLine(o);
    // Zero when no read-back ran, whatever the outcome's count says.
    run.readBackChecked = o.readBackRan ? o.readBackChecked : 0;
    // When the changes are not known, run.changes keeps its default.
    if (o.changesKnown)
        run.changes = o.changes;
    run.differences = o.differences;
    run.backupPath = o.backupPath;
    // The configuration is reported only when the radio answered.
    if (o.radioAnswered)
        run.configuration = o.configuration;
    for (const RunError &e : o.errorList)
        run.messages.append({e.code, PlainLines(e.message)});
    for (const QString &problem : o.problems)
        run.messages.append({QStringLiteral("radio-refused"), PlainLines(problem)});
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
    // Only VexrError is caught here; any other exception from writing the log leaves this
    // function.
    try {
        session.WriteWholeLog(path);
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: the log was not written. ") + e.Message());
        return status == kExitOk ? kExitUsage : status;
    }
    return status;
}
