#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>

// ser2net, the serial server users run on a mast's small Linux box, serving
// one device (the simulator's pseudo-terminal) on a free loopback port as
// raw TCP or as Telnet with COM-port control. It runs in the foreground for
// the life of the object and is killed at the end.
class Ser2netServer {
public:
    enum class Kind { RawTcp, Rfc2217 };

    Ser2netServer() = default;
    ~Ser2netServer() { Stop(); }
    Ser2netServer(const Ser2netServer &) = delete;
    Ser2netServer &operator=(const Ser2netServer &) = delete;

    // The configuration for `device` as a user writes it, the line at
    // 115200 8N1 until a client asks for another.
    static QString Configuration(const QString &device, Kind kind, quint16 port)
    {
        const QString accepter = kind == Kind::Rfc2217 ? QStringLiteral("telnet(rfc2217),tcp,127.0.0.1,%1")
                                                       : QStringLiteral("tcp,127.0.0.1,%1");
        return QStringLiteral("connection: &radio\n"
                              "  accepter: %1\n"
                              "  connector: serialdev,%2,115200n81,local\n"
                              "  options:\n"
                              "    kickolduser: true\n")
            .arg(accepter.arg(port), device);
    }

    // Writes the configuration and starts ser2net on `port` (0: a free
    // one); empty when it listens, otherwise why not.
    QString Start(const QString &device, Kind kind, quint16 port = 0)
    {
        Stop();
        m_kind = kind;
        const QString program = Program();
        if (program.isEmpty())
            return QStringLiteral("ser2net is not installed (Debian package ser2net; scripts/install-deps.sh)");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        m_port = port != 0 ? port : FreePort();
        const QString config = QDir(m_dir.path()).filePath(QStringLiteral("ser2net.yaml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write(Configuration(device, kind, m_port).toUtf8()) < 0)
            return QStringLiteral("cannot write %1").arg(config);
        file.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // -n: foreground; -u: no UUCP lock files (a test may not write
        // /var/lock); -P: a pid file of our own instead of /run's.
        m_process.start(program, {QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("-c"), config,
                                  QStringLiteral("-P"), QDir(m_dir.path()).filePath(QStringLiteral("ser2net.pid"))});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("ser2net did not start: %1").arg(m_process.errorString());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Listening()) {
            if (m_process.state() != QProcess::Running || std::chrono::steady_clock::now() > deadline) {
                const QString output = QString::fromLocal8Bit(m_process.readAll());
                Stop();
                return QStringLiteral("ser2net does not listen on port %1: %2").arg(m_port).arg(output);
            }
            QThread::msleep(10);
        }
        return QString();
    }

    quint16 Port() const { return m_port; }
    QString Address() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_kind == Kind::Rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("tcp"))
            .arg(m_port);
    }

    // Gone at once, as a server that crashes or loses power.
    void Kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            Kill();
    }

private:
    static QString Program()
    {
        const QString inPath = QStandardPaths::findExecutable(QStringLiteral("ser2net"));
        if (!inPath.isEmpty())
            return inPath;
        return QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    }

public:
    // A loopback port nothing listens on when this returns.
    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

private:
    // Whether the kernel lists our port as listening on 127.0.0.1. Asked
    // there rather than by connecting: a connection would make ser2net open
    // the device and start a session.
    bool Listening() const
    {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray local = "0100007F:" + QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0');
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields.at(1) == local && fields.at(3) == "0A")
                return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    Kind m_kind = Kind::Rfc2217;
};
