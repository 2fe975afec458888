#pragma once

#include "app/core/CommandResult.h"
#include "cli/RadioRun.h"

#include <QString>

#include <functional>

class CliSession;
struct CliRequest;
class StopRelay;
class Workflows;

struct WorkflowOutcome {
    int status = 0;       // the exit status the run alone calls for
    CommandResult result; // what the run reported
    bool raised = false;  // an error was raised through the run
    QString raisedText;   // what it said
    QString report;       // the closing report: the run's last status text
};

// Where a run's closing report goes: stdout, unless the command keeps stdout
// for a result of its own.
enum class ReportStream { Out, Err };

// Runs a download or an upload: progress on stderr, the closing report on
// `report`, a raised error's text on stderr. The status: 3 when the port
// could not be opened or the radio never answered, 4 when the upload was
// declined at the FCC question, 5 when the device went away after the port
// was opened, 1 for counted errors, 0 otherwise.
// SIGINT and SIGTERM stop the run between two exchanges and give 128 + the
// signal.
WorkflowOutcome RunWorkflow(CliSession &session, Workflows &workflows, const std::function<CommandResult()> &run,
                            ReportStream report = ReportStream::Out);
// The same for one radio of several: `stop` carries the signal, which the
// caller catches.
WorkflowOutcome RunWorkflow(CliSession &session, Workflows &workflows, const std::function<CommandResult()> &run,
                            StopRelay &stop, ReportStream report = ReportStream::Out);

// The run as a row of the table and a radio of the JSON document: status,
// counts, report and the messages with their codes.
RadioRun RadioRunOf(const CliSession &session, const Workflows &workflows, const WorkflowOutcome &outcome);

// How a radio found at another cable rate is taken: --baud auto uses it,
// any fixed --baud ends the run with a hint.
void SetBaudAnswer(Workflows &workflows, const CliRequest &request);

// Writes the whole log when `path` is not empty. A log that cannot be
// written turns a clean status into 2; a worse status stays.
int FinishWithLog(CliSession &session, const QString &path, int status);
