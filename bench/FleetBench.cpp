/*
 * Measures vexr-cli, run as a whole process, uploading one configuration into one simulated radio
 * and then into several at once. MeasureFleet gives each radio its own copy of the state file with
 * its own serial, starts one SimulatorProcess per radio on consecutive COM numbers, and downloads
 * the first radio's configuration into a plan once. Each run then uploads that plan into the first
 * radio, then into all of them. RunCli times every child by wall clock and by the growth of the
 * reaped children's CPU time. The caller's error string must arrive empty, since each step tests
 * it for emptiness.
 */
#include "bench/FleetBench.h"

#include "bench/SimulatorProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Radio i answers as COM kFirstCom + i, so 8 radios are 101 to 108; the download and the
// single-radio runs always use the first.
constexpr int kFirstCom = 101;
// Ten minutes for one vexr-cli run; past that it is killed and the run fails.
constexpr int kRunMs = 600000;

// CPU seconds of the children this process has waited for.
double ChildrenCpuSeconds()
{
    // RUSAGE_CHILDREN counts only children that have ended and been waited for, so the simulators,
    // still running, add nothing to it.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// On a timeout the measure keeps wall 0, cpu 0 and exit code -1; on a nonzero status the times are
// kept and the error is set. `radios` is only recorded.
FleetMeasure RunCli(const FleetBenchOptions &o, const QStringList &arguments, int radios, QString *error)
{
    FleetMeasure m;
    m.radios = radios;
    QProcess cli;
    cli.setWorkingDirectory(o.workFolder);
    // With every channel on the null device, the child cannot wait on input or stall on a full,
    // unread pipe.
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(QProcess::nullDevice());
    // Read before the start, so the difference after the wait is this child's CPU alone, as no
    // other child ends meanwhile.
    const double cpuBefore = ChildrenCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(VEXR_CLI_PATH), arguments);
    if (!cli.waitForFinished(kRunMs)) {
        *error = QStringLiteral("vexr-cli %1 did not finish").arg(arguments.join(QLatin1Char(' ')));
        cli.kill();
        // Waiting after the kill reaps the child.
        cli.waitForFinished();
        return m;
    }
    m.wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    m.cpu = ChildrenCpuSeconds() - cpuBefore;
    m.exitCode = cli.exitCode();
    if (m.exitCode != 0)
        *error = QStringLiteral("vexr-cli %1 ended with status %2").arg(arguments.join(QLatin1Char(' '))).arg(m.exitCode);
    return m;
}

// Sorts its own copy by wall time; index size/2 is the middle of an odd count (3 runs: index 1)
// and the upper middle of an even one (4 runs: index 2). An empty list throws from at().
FleetMeasure Median(std::vector<FleetMeasure> list)
{
    std::sort(list.begin(), list.end(), [](const FleetMeasure &a, const FleetMeasure &b) { return a.wall < b.wall; });
    return list.at(list.size() / 2);
}
} // namespace

bool MeasureFleet(const FleetBenchOptions &o, FleetMeasure &one, FleetMeasure &many, QString *error)
{
    QFile stateFile(o.statePath);
    if (!stateFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(o.statePath);
        return false;
    }
    const QString state = QString::fromLatin1(stateFile.readAll());
    // Owns the simulators: on any return, destroying the vector stops each one.
    std::vector<std::unique_ptr<SimulatorProcess>> radios;
    for (int i = 0; i < o.radios; ++i) {
        // Each radio its own serial number, so each backup has its own name.
        const QString path = QDir(o.workFolder).filePath(QStringLiteral("fleet-radio-%1.txt").arg(i));
        QFile own(path);
        QString text = state;
        // With (?m), ^ and $ match at each line, so every line starting "serial=" becomes
        // "serial=FLEET0", "serial=FLEET1" and so on.
        text.replace(QRegularExpression(QStringLiteral("(?m)^serial=.*$")), QStringLiteral("serial=FLEET%1").arg(i));
        if (!own.open(QIODevice::WriteOnly) || own.write(text.toLatin1()) < 0) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        // Closed so its bytes are written before the simulator reads the file.
        own.close();
        SimulatorProcess::Options options;
        options.comNumber = kFirstCom + i;
        options.baud = o.baud;
        options.latencyMs = o.latencyMs;
        options.statePath = path;
        radios.push_back(std::make_unique<SimulatorProcess>());
        if (!radios.back()->Start(options, error))
            return false;
    }

    const QString baud = QString::number(o.baud);
    const QString plan = QDir(o.workFolder).filePath(QStringLiteral("fleet-plan.VexRadioConfig"));
    // One download from the first radio makes the plan that every upload writes.
    RunCli(o, {QStringLiteral("download"), QStringLiteral("--port"), QString::number(kFirstCom), QStringLiteral("--baud"), baud,
               QStringLiteral("--output"), plan},
           1, error);
    if (!error->isEmpty())
        return false;

    // Every setting written, so each run writes the whole plan whatever the
    // radios hold from the run before.
    const QStringList upload{QStringLiteral("upload"), plan,          QStringLiteral("--accept-fcc"),
                             QStringLiteral("--full"), QStringLiteral("--baud"), baud,
                             QStringLiteral("--port")};
    // With kFirstCom 101 and 8 radios this is "101-108".
    const QString all = QStringLiteral("%1-%2").arg(kFirstCom).arg(kFirstCom + o.radios - 1);
    std::vector<FleetMeasure> ones;
    std::vector<FleetMeasure> manys;
    for (int run = 0; run < o.runs; ++run) {
        std::fprintf(stderr, "Upload into 1 radio, then into %d in one run, at %d baud, run %d of %d\n", o.radios,
                     o.baud, run + 1, o.runs);
        // The port number follows the trailing "--port" of `upload`.
        ones.push_back(RunCli(o, upload + QStringList{QString::number(kFirstCom)}, 1, error));
        if (!error->isEmpty())
            return false;
        manys.push_back(RunCli(o, upload + QStringList{all}, o.radios, error));
        if (!error->isEmpty())
            return false;
    }
    one = Median(ones);
    many = Median(manys);
    return true;
}
