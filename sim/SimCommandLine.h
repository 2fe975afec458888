#pragma once

#include "sim/Faults.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace sim {

// Everything the command line of vexr-radiosim chooses.
struct SimSettings {
    EngineOptions engine;
    RunnerOptions runner;
    QString statePath; // loaded over the defaults at start
    QString dumpPath;  // written at exit
    QList<FaultSpec> faults;
};

void AddSimOptions(QCommandLineParser &parser);
// Reads what `parser` has parsed; false with a message on a bad value.
bool ReadSimOptions(const QCommandLineParser &parser, SimSettings &settings, QString *error);

} // namespace sim
