#pragma once

#include "cli/FleetRun.h"
#include "cli/RadioRun.h"

#include <QJsonObject>
#include <QList>

class CliSession;
struct CliRequest;

// Runs `job` for every radio of `request`. One radio without --json is
// served on this thread and reports as it always has: its closing report on
// stdout. Several radios, or --json, are served each on a thread of its own
// (see RunRadios).
QList<RadioRun> RunEachRadio(CliSession &session, const CliRequest &request, const RadioJob &job);

// Ends a run that served radios: with --json the document (`document` with
// the command, the status and the radios added), with several radios the
// table; one radio without --json has reported already. Returns the exit
// status: the worst of the radios'.
int ReportRuns(CliSession &session, const CliRequest &request, const QList<RadioRun> &runs,
               const QString &fileHeading, QJsonObject document);

// Ends a run that stopped before any radio was served, with --json: the
// document with the command, `status` and no radios. Returns `status`.
int ReportRefusal(CliSession &session, const CliRequest &request, int status, QJsonObject document);

// Ends one radio's job: names its port in `run`, writes the radio's log when
// --log asks for one and notes it; a log that cannot be written turns a
// clean status into 2.
RadioRun FinishRadioRun(CliSession &session, const CliRequest &request, RadioRun run);

// "download", "upload": the command's name in documents.
QString CommandName(const CliRequest &request);
