// vexr-bench: measured speed of the programmer against the simulated radio
// (see --help). Prints Markdown tables for the README.

#include "app/gui/MainWindow.h"
#include "bench/BenchRadio.h"
#include "bench/FleetBench.h"
#include "bench/SimulatorProcess.h"
#include "bench/StartupBench.h"
#include "bench/TransferBench.h"
// The test suite's own ser2net fixture: the same configuration as the tests.
#include "tests/Ser2netServer.h"
#include "util/NumberFormat.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// The COM number each transfer simulator answers as, and the number the bench selects in the form.
constexpr int kCom = 7;
// Wall at most 1.10 × the floor, CPU at most 5 % of wall, start-up at most 1.5 × the bare window.
// The fleet's wall is at most 1.25 × one radio, and its CPU at most 10 % of its wall.
constexpr double kWallTarget = 1.10;
constexpr double kCpuTarget = 0.05;
constexpr double kStartupTarget = 1.5;
constexpr double kFleetWallTarget = 1.25;
constexpr double kFleetCpuTarget = 0.10;

// The defaults hold unless ParseSettings replaces them; all three parts run unless --only names
// one.
struct Settings {
    QList<int> bauds{9600, 115200};
    int latencyMs = 20;
    int runs = 3;
    int startupRuns = 9;
    QString logPath;
    bool withoutLogView = false;
    QString server; // "rfc2217" or "tcp": the transfers go through ser2net on loopback
    int radios = 8;
    bool transfers = true;
    bool startup = true;
    bool fleet = true;
};

// What each transfer row measures: a download, then uploads of what the
// form holds after it (the radio already holds it), of one setting changed,
// and of every setting written.
const QString kTransferNames[] = {QStringLiteral("Download"), QStringLiteral("Upload, unchanged"),
                                  QStringLiteral("Upload, one setting changed"),
                                  QStringLiteral("Upload, every setting")};
// How much longer than the download of the same page and rate an upload
// may take: one unchanged is a read and the save, one with a change adds
// its write and the read-back of every setting. That read-back is a dozen
// replies, each with the radio's fixed pause: the change's target holds at
// the field's usual 9600 baud, where the channel table's bytes outweigh
// the pauses.
constexpr double kUnchangedTarget = 1.10;
// One setting changed may take 1.20 × the download, checked only at kOneChangeBaud.
constexpr double kOneChangeTarget = 1.20;
constexpr int kOneChangeBaud = 9600;

// One table line, filled once all runs of one page and rate are done.
struct Row {
    QString what;
    QString page; // the tab in front during the transfer
    int baud = 0;
    TransferMeasure m; // the run of median wall time
    int runs = 0;
    int kind = 0;          // index into kTransferNames
    double download = 0;   // the download's median wall of the same page and rate
};

// Progress goes to standard error, so standard output holds only the Markdown.
void Note(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// False, after a note on standard error, for any value out of range. --help and unknown options
// are handled by QCommandLineParser, which exits the program itself.
bool ParseSettings(const QApplication &app, Settings &s)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures download and upload of a full configuration (settings, identity, 200 channels) in the "
        "program's window against the simulated radio with wire-rate pacing and a fixed reply latency, "
        "and the window's start-up beside a bare Qt main window. Runs offscreen; prints Markdown."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("baud"), QStringLiteral("Cable rate to measure (repeatable; default 9600 and 115200)."),
         QStringLiteral("B")},
        {QStringLiteral("latency"), QStringLiteral("The radio's pause before each answer (default 20)."),
         QStringLiteral("MS")},
        {QStringLiteral("runs"), QStringLiteral("Runs of each transfer; the median is shown (default 3)."),
         QStringLiteral("N")},
        {QStringLiteral("startup-runs"), QStringLiteral("Start-ups of each window (default 9)."),
         QStringLiteral("N")},
        {QStringLiteral("only"), QStringLiteral("\"transfers\", \"startup\" or \"fleet\"."), QStringLiteral("PART")},
        {QStringLiteral("radios"),
         QStringLiteral("Radios of the fleet run: vexr-cli uploads into all of them at 9600 baud (default 8)."),
         QStringLiteral("N")},
        {QStringLiteral("log"), QStringLiteral("Write the program's log of the transfers to FILE."),
         QStringLiteral("FILE")},
        {QStringLiteral("server"),
         QStringLiteral("Transfers through ser2net on loopback serving the simulated radio: \"rfc2217\" or \"tcp\"."),
         QStringLiteral("KIND")},
        {QStringLiteral("without-log-view"),
         QStringLiteral("Diagnosis: the log page's view does not follow the log during the transfers.")},
    });
    parser.process(app);
    // An absent option keeps the default; a present one must parse and be at least `min`. For
    // example, --radios 1 is refused, because the fleet needs two.
    const auto number = [&](const QString &name, int min, int &value) {
        if (!parser.isSet(name))
            return true;
        bool ok = false;
        value = parser.value(name).toInt(&ok);
        if (!ok || value < min) {
            Note(QStringLiteral("--%1 wants a number of at least %2").arg(name).arg(min));
            return false;
        }
        return true;
    };
    if (!number(QStringLiteral("latency"), 0, s.latencyMs) || !number(QStringLiteral("runs"), 1, s.runs)
        || !number(QStringLiteral("startup-runs"), 1, s.startupRuns) || !number(QStringLiteral("radios"), 2, s.radios))
        return false;
    // Any --baud replaces both defaults; each repeat adds a rate in the order given.
    if (parser.isSet(QStringLiteral("baud"))) {
        s.bauds.clear();
        for (const QString &text : parser.values(QStringLiteral("baud"))) {
            bool ok = false;
            const int baud = text.toInt(&ok);
            if (!ok || baud <= 0) {
                Note(QStringLiteral("--baud wants a rate, not \"%1\"").arg(text));
                return false;
            }
            s.bauds << baud;
        }
    }
    s.logPath = parser.value(QStringLiteral("log"));
    s.withoutLogView = parser.isSet(QStringLiteral("without-log-view"));
    s.server = parser.value(QStringLiteral("server"));
    if (!s.server.isEmpty() && s.server != QLatin1String("rfc2217") && s.server != QLatin1String("tcp")) {
        Note(QStringLiteral("--server wants \"rfc2217\" or \"tcp\""));
        return false;
    }
    const QString only = parser.value(QStringLiteral("only"));
    // Sets all three flags, so exactly one part stays on.
    if (!only.isEmpty()) {
        s.transfers = only == QLatin1String("transfers");
        s.startup = only == QLatin1String("startup");
        s.fleet = only == QLatin1String("fleet");
        if (!s.transfers && !s.startup && !s.fleet) {
            Note(QStringLiteral("--only wants \"transfers\", \"startup\" or \"fleet\""));
            return false;
        }
    }
    return true;
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

// A fresh simulator, and through --server a fresh ser2net front, is made for each rate and
// destroyed at the end of that rate's iteration. All the rates share one window and one bench.
bool MeasureTransfers(const Settings &s, const QString &statePath, std::vector<Row> &rows)
{
    MainWindow window;
    window.show();
    // Built after show(), as TransferBench requires.
    TransferBench bench(window, kCom);
    if (s.withoutLogView)
        bench.DetachLogView();
    if (!bench.SetLogFile(s.logPath)) {
        Note(QStringLiteral("cannot write %1").arg(s.logPath));
        return false;
    }
    for (const int baud : s.bauds) {
        SimulatorProcess radio;
        QString error;
        SimulatorProcess::Options options;
        options.comNumber = kCom;
        options.baud = baud;
        options.latencyMs = s.latencyMs;
        options.statePath = statePath;
        if (!radio.Start(options, &error)) {
            Note(error);
            return false;
        }
        Ser2netServer server;
        if (!s.server.isEmpty()) {
            error = server.Start(radio.DevicePath(), s.server == QLatin1String("tcp") ? Ser2netServer::Kind::RawTcp
                                                                                    : Ser2netServer::Kind::Rfc2217);
            if (!error.isEmpty()) {
                Note(error);
                return false;
            }
            // From here on the form's port list holds only the server's address.
            bench.UsePort(server.Address());
        }
        // Each transfer with either page in front: the log page's view shows
        // every logged line, the configuration page hides it.
        const QString pages[] = {QStringLiteral("Configuration"), QStringLiteral("Log")};
        using Direction = TransferBench::Direction;
        const Direction directions[] = {Direction::Download, Direction::Upload, Direction::UploadOneSetting,
                                        Direction::UploadEverySetting};
        // Indexed [page][direction], each with one measure per run.
        std::vector<TransferMeasure> measures[2][4];
        for (int run = 0; run < s.runs; ++run) {
            // Within a run both pages, and within a page the four transfers in order. The uploads
            // therefore follow the download whose form they write.
            for (int page = 0; page < 2; ++page) {
                window.PageControl->setCurrentIndex(page);
                for (int d = 0; d < 4; ++d) {
                    const Direction direction = directions[d];
                    Note(QStringLiteral("%1 at %2 baud, %3 page in front, run %4 of %5")
                             .arg(kTransferNames[d])
                             .arg(baud)
                             .arg(pages[page])
                             .arg(run + 1)
                             .arg(s.runs));
                    TransferMeasure m = bench.Run(direction, baud, s.latencyMs);
                    // Some errors or boxes were shown during the run.
                    if (m.errors != 0 || !m.messages.isEmpty()) {
                        // Still measured: the table shows the count, and --log tells why.
                        Note(QStringLiteral("  not clean: %1 errors; %2")
                                 .arg(m.errors)
                                 .arg(m.messages.join(QStringLiteral(" | "))));
                    }
                    measures[page][d].push_back(m);
                }
            }
        }
        for (int page = 0; page < 2; ++page) {
            double download = 0;
            for (int d = 0; d < 4; ++d) {
                std::vector<TransferMeasure> &list = measures[page][d];
                std::sort(list.begin(), list.end(),
                          [](const TransferMeasure &a, const TransferMeasure &b) { return a.wall < b.wall; });
                // The upper middle for an even count of runs.
                const TransferMeasure &median = list.at(list.size() / 2);
                // The download is index 0, so it is set before the three uploads of the same page
                // read it. A download row's own ratio is therefore 1.000.
                if (d == 0)
                    download = median.wall;
                rows.push_back({kTransferNames[d], pages[page], baud, median, s.runs, d, download});
            }
        }
    }
    return true;
}

// Takes its rows by value and regroups them by transfer kind; stable_sort keeps rate and page in
// measured order within each kind.
void PrintTransfers(const Settings &s, std::vector<Row> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.kind < b.kind; });
    // The runs count comes from the first row; with no rows it prints 0.
    std::printf("Transfers of a full configuration (all settings, identity, 200 channels) against the simulated "
                "radio, wire-rate pacing, %d ms before each answer; median of %d runs%s%s.\n\n",
                s.latencyMs, rows.empty() ? 0 : rows.front().runs,
                s.withoutLogView ? "; the log page's view detached (diagnosis)" : "",
                s.server.isEmpty() ? ""
                : s.server == QLatin1String("tcp")
                    ? "; through ser2net on loopback, raw TCP"
                    : "; through ser2net on loopback, RFC 2217");
    const bool server = !s.server.isEmpty();
    std::printf("| Transfer | Page in front | Baud | Bytes | Replies | Errors |%s Wall (s) | Floor (s) | Wall ÷ floor |%s Wall ÷ download | CPU ÷ wall |\n",
                server ? " Round trip (ms) |" : "", server ? " 1.10 × floor + round trips (s) |" : "");
    std::printf("|---|---|---:|---:|---:|---:|%s---:|---:|---:|%s---:|---:|\n", server ? "---:|" : "", server ? "---:|" : "");
    bool wallMet = true;
    bool cpuMet = true;
    bool comparedMet = true;
    for (const Row &row : rows) {
        // A wall of 1.8 s against a floor of 1.6 s gives 1.125. Without a server the limit is 1.76
        // s, so that row misses.
        const double ratio = row.m.wall / row.m.floor;
        const double cpu = row.m.cpu / row.m.wall;
        const double toDownload = row.m.wall / row.download;
        // Through a server the network's share of each reply is allowed on top.
        const double limit = kWallTarget * row.m.floor + NetworkAllowance(row.m.replies, s.latencyMs, row.m.roundTrip);
        // A download and a full write are held to their floor; the uploads
        // that write little, to the download they mostly are.
        if (row.kind == 1)
            comparedMet = comparedMet && toDownload <= kUnchangedTarget;
        else if (row.kind == 2 && row.baud == kOneChangeBaud)
            comparedMet = comparedMet && toDownload <= kOneChangeTarget;
        else
            wallMet = wallMet && row.m.wall <= limit;
        // Every row, of any kind, must keep CPU within 5 % of its wall.
        cpuMet = cpuMet && cpu <= kCpuTarget;
        const QString roundTrip = server ? QStringLiteral(" %1 |").arg(Fixed(row.m.roundTrip * 1000, 1)) : QString();
        const QString limitText = server ? QStringLiteral(" %1 |").arg(Fixed(limit, 3)) : QString();
        std::printf("| %s | %s | %d | %lld | %d | %d |%s %s | %s | %s |%s %s | %s %% |\n", qPrintable(row.what),
                    qPrintable(row.page), row.baud,
                    static_cast<long long>(row.m.bytes), row.m.replies, row.m.errors, qPrintable(roundTrip),
                    qPrintable(Fixed(row.m.wall, 3)),
                    qPrintable(Fixed(row.m.floor, 3)), qPrintable(Fixed(ratio, 3)), qPrintable(limitText),
                    qPrintable(Fixed(toDownload, 3)), qPrintable(Fixed(cpu * 100, 1)));
    }
    std::printf("\nTargets: download and every-setting upload wall ≤ %.2f × floor%s: %s; unchanged upload ≤ %.2f × "
                "the download, one setting changed ≤ %.2f × the download at %d baud: %s; CPU ≤ %.0f %% of wall: %s.\n\n",
                kWallTarget, server ? " + each reply's measured round trip less the radio's pause" : "",
                qPrintable(Verdict(wallMet)), kUnchangedTarget, kOneChangeTarget, kOneChangeBaud, qPrintable(Verdict(comparedMet)),
                kCpuTarget * 100, qPrintable(Verdict(cpuMet)));
}

void PrintFleet(const FleetBenchOptions &o, const FleetMeasure &one, const FleetMeasure &many)
{
    std::printf("vexr-cli uploading (with backup and read-back) the full configuration into simulated radios at %d "
                "baud, %d ms before each answer, whole processes; median of %d runs.\n\n",
                o.baud, o.latencyMs, o.runs);
    std::printf("| Upload | Radios | Wall (s) | Wall ÷ one radio | CPU (s) | CPU ÷ wall |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    // Each wall is divided by the one-radio wall, so the first row always shows 1.000.
    const auto row = [&one](const char *what, const FleetMeasure &m) {
        std::printf("| %s | %d | %s | %s | %s | %s %% |\n", what, m.radios, qPrintable(Fixed(m.wall, 3)),
                    qPrintable(Fixed(m.wall / one.wall, 3)), qPrintable(Fixed(m.cpu, 3)),
                    qPrintable(Fixed(m.cpu / m.wall * 100, 1)));
    };
    row("One radio", one);
    row("All radios in one run", many);
    // If one radio takes 20 s, all of them must finish within 25 s. Their CPU must stay within 10
    // % of their own wall.
    std::printf("\nTargets: wall ≤ %.2f × one radio: %s; CPU ≤ %.0f %% of one core: %s.\n\n", kFleetWallTarget,
                qPrintable(Verdict(many.wall <= kFleetWallTarget * one.wall)), kFleetCpuTarget * 100,
                qPrintable(Verdict(many.cpu <= kFleetCpuTarget * many.wall)));
}

void PrintStartup(const StartupMeasure &m)
{
    std::printf("Start-up on the offscreen platform, median of %d fresh processes of each. The bare window is a "
                "program of its own that links Qt Widgets alone.\n\n",
                m.runs);
    std::printf("| Window | Launch to ready (ms) | main() to ready (ms) | Launch to first paint (ms) |\n");
    std::printf("|---|---:|---:|---:|\n");
    const auto row = [](const char *name, const StartupSample &s) {
        std::printf("| %s | %s | %s | %s |\n", name, qPrintable(Fixed(s.launchToReady, 1)),
                    qPrintable(Fixed(s.mainToReady, 1)), qPrintable(Fixed(s.launchToPaint, 1)));
    };
    // Each column's ratio is the two medians divided, not a median of per-run ratios.
    const auto ratios = [](const char *name, const StartupSample &a, const StartupSample &b) {
        std::printf("| %s | %s | %s | %s |\n", name, qPrintable(Fixed(a.launchToReady / b.launchToReady, 2)),
                    qPrintable(Fixed(a.mainToReady / b.mainToReady, 2)),
                    qPrintable(Fixed(a.launchToPaint / b.launchToPaint, 2)));
    };
    row("Bare QMainWindow, shown", m.bare);
    row("Bare QMainWindow with \"Ready...\" in its status bar", m.bareText);
    row("Programmer, \"Ready...\"", m.window);
    ratios("Programmer ÷ bare", m.window, m.bare);
    ratios("Programmer ÷ bare with text", m.window, m.bareText);
    // The verdict rests on launch to ready against the empty window, not the one with text.
    const double ratio = m.window.launchToReady / m.bare.launchToReady;
    std::printf("\nTarget: launch to ready ≤ %.1f × the bare window: %s.\n", kStartupTarget,
                qPrintable(Verdict(ratio <= kStartupTarget)));
}
} // namespace

int main(int argc, char **argv)
{
    // The start-up child returns before any of the parent's set-up: no parsing, no state file and
    // no temporary folders.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--startup-child") == 0)
            return RunStartupChild(argc, argv);
    }
    // An existing choice of platform is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings folder of our own: the window's Settings.ini and the
    // simulator's port link never touch the user's.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    // The uploads' backups too.
    qputenv("XDG_DATA_HOME", configHome.path().toUtf8());

    // Created after the environment is set, so the window and the simulators see the temporary
    // folders.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Radio Programmer"));
    LoadNumberFormatFromLocale();
    Settings settings;
    // Exit 2 for bad arguments, 1 for a failed measurement.
    if (!ParseSettings(app, settings))
        return 2;

    // One state file that every simulator starts from, written once before any part runs.
    const QString statePath = QDir(configHome.path()).filePath(QStringLiteral("bench-radio.txt"));
    QFile state(statePath);
    if (!state.open(QIODevice::WriteOnly) || state.write(FullRadioStateText().toLatin1()) < 0) {
        Note(QStringLiteral("cannot write %1").arg(statePath));
        return 1;
    }
    state.close();
    // Parts run in a fixed order, transfers, start-up, then fleet. The first failure ends the
    // program before the later parts.
    if (settings.transfers) {
        std::vector<Row> rows;
        if (!MeasureTransfers(settings, statePath, rows))
            return 1;
        PrintTransfers(settings, rows);
    }
    if (settings.startup) {
        StartupMeasure measure;
        QString error;
        Note(QStringLiteral("Start-up, %1 runs of each window").arg(settings.startupRuns));
        if (!MeasureStartup(settings.startupRuns, measure, &error)) {
            Note(error);
            return 1;
        }
        PrintStartup(measure);
    }
    if (settings.fleet) {
        // Baud is not set here, so the fleet runs at the option's default 9600 whatever --baud
        // says.
        FleetBenchOptions options;
        options.radios = settings.radios;
        options.latencyMs = settings.latencyMs;
        options.runs = settings.runs;
        options.statePath = statePath;
        // The per-radio state copies and the plan are written beside the shared state file.
        options.workFolder = configHome.path();
        FleetMeasure one;
        FleetMeasure many;
        QString error;
        if (!MeasureFleet(options, one, many, &error)) {
            Note(error);
            return 1;
        }
        PrintFleet(options, one, many);
    }
    return 0;
}
