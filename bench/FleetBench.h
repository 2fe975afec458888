#pragma once

#include <QString>

// One vexr-cli run measured from outside, as a script meets it.
struct FleetMeasure {
    int radios = 0;
    double wall = 0; // seconds from the start of the process to its end
    double cpu = 0;  // seconds of CPU the process used (user and system)
    int exitCode = -1;
};

struct FleetBenchOptions {
    int radios = 8;
    int baud = 9600;
    int latencyMs = 20;
    int runs = 3;
    QString statePath; // the radios' register values; each gets its own serial number
    QString workFolder;
};

// Uploads (with backup and read-back) one configuration - the first radio's
// own, downloaded first - into one radio, then into all `radios` in one run
// of vexr-cli, `runs` times each; `one` and `many` are the runs of median
// wall time. False, with the reason, when a radio or a run fails.
bool MeasureFleet(const FleetBenchOptions &options, FleetMeasure &one, FleetMeasure &many, QString *error);
