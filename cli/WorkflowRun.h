#pragma once

#include "app/core/RunOutcome.h"
#include "app/core/Workflows.h"
#include "cli/RadioRun.h"

#include <QString>

#include <functional>

class CliSession;
struct CliRequest;
class StopRelay;

// A download or upload as the command line ends it: the run's outcome and
// the exit status it calls for.
struct CliRunEnd {
    RunOutcome outcome;
    int status = 0;
};

// Where a run's closing report goes: stdout, unless the command keeps stdout
// for a result of its own.
enum class ReportStream { Out, Err };

// The exit status an outcome calls for, from its row of the table of
// endings: 0 done, 1 errors (nothing saved included), 2 values refused or a
// download's file not written, 3 no radio (port, wake-up, fallen silent), 4
// FCC declined, 5 disconnected, 128 + the signal for a run a signal stopped.
int ExitStatusOf(const RunOutcome &outcome, int stopSignal);

// Runs a download or an upload: progress on stderr, the closing report on
// `report`, the cause, the read-back's differences and hints on stderr.
// SIGINT and SIGTERM stop the run between two exchanges.
CliRunEnd RunWorkflow(CliSession &session, Workflows &workflows, const CliRequest &request,
                      const std::function<RunOutcome()> &run, ReportStream report = ReportStream::Out);
// The same for one radio of several: `stop` carries the signal, which the
// caller catches.
CliRunEnd RunWorkflow(CliSession &session, Workflows &workflows, const CliRequest &request,
                      const std::function<RunOutcome()> &run, StopRelay &stop,
                      ReportStream report = ReportStream::Out);

// The run as a row of the table and a radio of the JSON document.
RadioRun RadioRunOf(const CliRunEnd &end);

// How a radio found at another cable rate is taken: --baud auto uses it,
// any fixed --baud ends the run with a hint.
void SetBaudAnswer(Workflows &workflows, const CliRequest &request);

// The port and cable rate of the request's (one) radio.
RunTarget TargetOf(const CliRequest &request);

// Writes the whole log when `path` is not empty. A log that cannot be
// written turns a clean status into 2; a worse status stays.
int FinishWithLog(CliSession &session, const QString &path, int status);
