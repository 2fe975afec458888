/*
 * Times start-up in fresh child processes. For each round, MeasureStartup runs the bare program,
 * the bare program with "text", and this program with --startup-child, in that order. RunChild
 * starts each one offscreen with a shared temporary config folder and reads three monotonic
 * nanosecond moments from its output. It turns them into milliseconds, measured from the launch
 * moment it took itself. In the child, RunStartupChild builds the window and notes its first
 * "Ready..." status and first paint.
 */
#include "bench/StartupBench.h"

#include "app/gui/MainWindow.h"
#include "bench/StartupClock.h"
#include "util/NumberFormat.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {
constexpr int kChildMs = 30000;

// Empty gives 0; an odd count gives the middle value, an even one the mean of the two middle: {4,
// 1, 3, 2} sorts to 1 2 3 4 and gives 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QString BareProgramPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vexr-bench-bare"));
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(VEXR_BENCH_BARE_PATH);
}

bool RunChild(const QString &program, const QStringList &args, const QString &configHome, StartupSample &sample,
              QString *error)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    // Taken before start(), so every launch-to time includes creating the process.
    const long long launched = MonotonicNs();
    child.start(program, args);
    if (!child.waitForFinished(kChildMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *error = QStringLiteral("the start-up child %1 failed: %2").arg(program, child.errorString());
        child.kill();
        child.waitForFinished();
        return false;
    }
    const QStringList fields =
        QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    bool ok = fields.size() == 3;
    long long moments[3] = {};
    for (int i = 0; ok && i < 3; ++i)
        moments[i] = fields[i].toLongLong(&ok);
    // The child must have entered main() after the launch, and been ready and painted after
    // entering.
    if (!ok || moments[0] < launched || moments[1] < moments[0] || moments[2] < moments[0]) {
        *error = QStringLiteral("the start-up child %1 reported no usable times").arg(program);
        return false;
    }
    // Launched at 1,000,000,000 ns and ready at 1,250,000,000 ns gives 250.0 ms.
    sample.launchToReady = double(moments[1] - launched) / 1e6;
    sample.mainToReady = double(moments[1] - moments[0]) / 1e6;
    sample.launchToPaint = double(moments[2] - launched) / 1e6;
    return true;
}

// Each field takes its median on its own, so the three medians can come from different runs.
StartupSample Medians(const std::vector<StartupSample> &samples)
{
    std::vector<double> ready, main, paint;
    for (const StartupSample &s : samples) {
        ready.push_back(s.launchToReady);
        main.push_back(s.mainToReady);
        paint.push_back(s.launchToPaint);
    }
    return {Median(ready), Median(main), Median(paint)};
}
} // namespace

int RunStartupChild(int &argc, char **argv)
{
    // Taken before QApplication exists, so mainToReady includes building the application.
    const long long entered = MonotonicNs();
    long long ready = -1;
    // What the program's main() does before its event loop.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Radio Programmer"));
    LoadNumberFormatFromLocale();
    MainWindow window;
    // Only the first "Ready..." counts; `ready` lives on this stack for as long as the window can
    // emit.
    QObject::connect(&window.LogBook(), &LogModel::StatusChanged, &window, [&ready](const QString &text) {
        if (text == QLatin1String("Ready...") && ready < 0)
            ready = MonotonicNs();
    });
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    WaitForFirstPaint(watch);
    // Exit code 1 when the status or the paint never came, which RunChild reports as a failure.
    if (ready < 0 || watch.paintedNs < 0)
        return 1;
    PrintStartupMoments(entered, ready, watch.paintedNs);
    return 0;
}

bool MeasureStartup(int runs, StartupMeasure &result, QString *error)
{
    QTemporaryDir configHome;
    std::vector<StartupSample> window;
    std::vector<StartupSample> bare;
    std::vector<StartupSample> bareText;
    for (int i = 0; i < runs; ++i) {
        // In turn, so a drift of the machine touches all alike.
        StartupSample sample;
        if (!RunChild(BareProgramPath(), {}, configHome.path(), sample, error))
            return false;
        bare.push_back(sample);
        if (!RunChild(BareProgramPath(), {QStringLiteral("text")}, configHome.path(), sample, error))
            return false;
        bareText.push_back(sample);
        if (!RunChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-child")},
                      configHome.path(), sample, error))
            return false;
        window.push_back(sample);
    }
    result.window = Medians(window);
    result.bare = Medians(bare);
    result.bareText = Medians(bareText);
    result.runs = runs;
    return true;
}
