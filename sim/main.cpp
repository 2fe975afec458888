// vexr-radiosim: a simulated radio on a pseudo-terminal (see --help).

#include "filewrite/OutputPaths.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"
#include "sim/SimCommandLine.h"
#include "util/ShownText.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char c = 'q';
    (void)!write(g_signalPipe[1], &c, 1);
}

// SIGINT, SIGTERM and SIGHUP end the event loop through a pipe, the one
// thing a signal handler may safely do.
bool QuitOnSignals(QCoreApplication &app)
{
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
    return true;
}

// A pipe on standard input belongs to whoever started us: when it closes,
// they are gone and so are we. A terminal or /dev/null is left alone.
void QuitWhenStdinPipeCloses(QCoreApplication &app)
{
    struct stat st = {};
    if (fstat(STDIN_FILENO, &st) != 0 || !S_ISFIFO(st.st_mode))
        return;
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            notifier->setEnabled(false);
            app.quit();
        }
    });
}

int Fail(const QString &message)
{
    std::fprintf(stderr, "vexr-radiosim: %s\n", qPrintable(message));
    return 1;
}

// A command line the simulator cannot take: status 2, as the other programs
// of the project give for a usage error.
int Usage(const QString &message)
{
    std::fprintf(stderr, "vexr-radiosim: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexr-radiosim"));

    for (int i = 1; i < argc; ++i) {
        if (!IsValidUtf8(QByteArray(argv[i])))
            return Fail(QStringLiteral("'%1' is not valid UTF-8; file names must be UTF-8 to be found")
                            .arg(ShownBytes(QByteArray(argv[i]))));
    }

    QCommandLineParser parser;
    sim::AddSimOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return Usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    sim::SimSettings settings;
    QString error;
    if (!sim::ReadSimOptions(parser, settings, &error))
        return Usage(error);

    // Found out now rather than at the end of a long run. Dumping over the
    // state file is allowed: that is how a radio keeps its state across runs.
    if (const std::optional<QString> problem = OutputFileProblem({{QStringLiteral("--dump"), settings.dumpPath}}, {}))
        return Fail(*problem);

    sim::RadioState state = sim::RadioState::Defaults();
    if (!settings.statePath.isEmpty() && !state.Load(settings.statePath, &error))
        return Fail(error);
    sim::RadioEngine engine(state, settings.engine);
    engine.SetFaults(settings.faults);

    if (!QuitOnSignals(app))
        return Fail(QStringLiteral("cannot watch for signals"));
    QuitWhenStdinPipeCloses(app);

    settings.runner.onVanished = [] {
        std::fprintf(stderr, "vexr-radiosim: the device vanished\n");
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    };
    sim::PtyRunner runner(engine, settings.runner);
    if (!runner.Start(&error))
        return Fail(error);
    std::printf("%s\n", qPrintable(runner.SlavePath()));
    std::fflush(stdout);
    if (!runner.LinkPath().isEmpty())
        std::fprintf(stderr, "vexr-radiosim: COM %d is %s\n", settings.runner.comNumber,
                     qPrintable(runner.LinkPath()));

    const int rc = app.exec();
    runner.Stop();
    if (!settings.dumpPath.isEmpty() && !engine.State().Dump(settings.dumpPath, &error))
        return Fail(error);
    return rc;
}
