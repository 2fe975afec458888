#pragma once

#include "app/core/RunOutcome.h"
#include "config/RadioConfiguration.h"
#include "files/ConfigurationDiff.h"

#include <QList>
#include <QString>

#include <optional>

// A message of a run with a stable code for scripts: see docs/cli-json.md.
struct RunMessage {
    QString code;
    QString message;
};

// What a download or an upload did with one radio: a row of the table that
// ends a run with several radios, and a radio of the JSON document.
struct RadioRun {
    PortAddress port;
    QString serialNumber;      // empty when the radio never told it
    int status = 0;            // the exit status this radio alone calls for
    int errors = 0;            // counted errors of the radio run
    QString result;            // the ending's result word: "ok", "errors", "no radio", "went silent", ...
    QString report;            // the closing report, "Radio updated with 0 errors." ...
    QString readBack;          // upload: the read-back line; empty when none ran
    int readBackChecked = 0;   // upload: the values the read-back compared
    // upload: what it changed, or for a dry run would change (the radio's
    // value as `a`); none when the radio was not compared
    std::optional<QList<ConfigurationDifference>> changes;
    std::vector<ReadBackDifference> differences; // upload: what the read-back found different
    QString backupPath;        // upload: the backup written first; empty when none
    QString file;              // download: the configuration file written; empty when none
    QString listing;           // download: the listing written; empty when none
    QString log;               // the log written; empty when none
    QString row;               // upload: the per-radio row used ("SN 10234", "COM 7"); empty when none
    double seconds = 0;
    QList<RunMessage> messages;
    std::optional<RadioConfiguration> configuration; // download: what was read; upload: what was sent
};

// The result word of a run: the outcome's, unless the command line's own
// checks ended it ("duplicate SN", "no row").
QString RunResultText(const RadioRun &run);
// The worst exit status of the runs: the highest.
int WorstStatus(const QList<RadioRun> &runs);
