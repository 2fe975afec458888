/*
 * Runs vexr-radiosim as a child process. Start stops any earlier instance, launches it with its
 * COM number, rate, latency and optional state file, and reads the first line of its standard
 * output as the device path. Stop closes its standard input and waits, killing it if it lingers.
 */
#include "bench/SimulatorProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Ten seconds for the start and for each wait on its output; five for each wait while stopping.
constexpr int kStartMs = 10000;
constexpr int kStopMs = 5000;
} // namespace

SimulatorProcess::~SimulatorProcess()
{
    Stop();
}

QString SimulatorProcess::ProgramPath()
{
    // Beside the benchmark in an installed layout, else where the build put it.
    QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vexr-radiosim"));
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral(VEXR_RADIOSIM_PATH);
}

bool SimulatorProcess::Start(const Options &options, QString *error)
{
    // Stopping first lets Start replace a simulator that is still running.
    Stop();
    QStringList args{QStringLiteral("--com"), QString::number(options.comNumber), QStringLiteral("--baud"),
                     QString::number(options.baud), QStringLiteral("--latency"),
                     QString::number(options.latencyMs)};
    if (!options.statePath.isEmpty())
        args << QStringLiteral("--state") << options.statePath;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output stays a pipe for the device line; the error channel is dropped.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(ProgramPath(), args);
    if (!m_process.waitForStarted(kStartMs)) {
        *error = QStringLiteral("cannot start %1: %2").arg(ProgramPath(), m_process.errorString());
        return false;
    }
    // The device path comes first, once the device and its link are there.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartMs)) {
            *error = QStringLiteral("%1 did not report its device").arg(ProgramPath());
            Stop();
            return false;
        }
    }
    m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return true;
}

void SimulatorProcess::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kStopMs)) {
        m_process.kill();
        m_process.waitForFinished(kStopMs);
    }
}
