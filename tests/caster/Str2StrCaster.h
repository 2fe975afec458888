#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

// RTKLIB's str2str as an NTRIP caster on loopback ports of its own: the
// caster takes user:password for one mount point and relays what a test
// writes into its input port.
class Str2StrCaster {
public:
    static constexpr const char *kUser = "surveyor";
    static constexpr const char *kPassword = "s3cret";
    static constexpr const char *kMount = "RTCM3_NEAR";

    ~Str2StrCaster() { Stop(); }

    // Starts the caster and waits until it takes connections. Fails the
    // test (it does not skip) when str2str is missing.
    void Start(quint16 port = 0)
    {
        inputPort = FreePort();
        casterPort = port != 0 ? port : FreePort();
        const QString out = QStringLiteral("ntripc://%1:%2@:%3/%4")
                                .arg(QLatin1String(kUser), QLatin1String(kPassword))
                                .arg(casterPort)
                                .arg(QLatin1String(kMount));
        m_process.setProgram(QStringLiteral("str2str"));
        m_process.setArguments({QStringLiteral("-in"), QStringLiteral("tcpsvr://:%1").arg(inputPort),
                                QStringLiteral("-out"), out});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        ASSERT_TRUE(m_process.waitForStarted(5000))
            << "str2str (Debian package rtklib) could not be started: " << m_process.errorString().toStdString();
        ASSERT_TRUE(WaitForPort(casterPort)) << "str2str never took connections on its caster port";
        ASSERT_TRUE(WaitForPort(inputPort)) << "str2str never took connections on its input port";
    }

    void Stop()
    {
        m_feeding = false;
        if (m_feeder.joinable())
            m_feeder.join();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished(3000);
            }
        }
    }

    // Writes an RTCM-like frame into the caster's input every 200 ms until
    // the caster stops, from a thread of its own, so that corrections flow
    // while the test waits for a program without turning its event loop.
    void FeedCorrections()
    {
        m_feeding = true;
        const quint16 port = inputPort;
        m_feeder = std::thread([this, port] {
            QTcpSocket input;
            input.connectToHost(QStringLiteral("127.0.0.1"), port);
            if (!input.waitForConnected(3000))
                return;
            // RTCM 3 framing: 0xD3, a 10-bit length, the message, a CRC.
            const QByteArray frame = QByteArray("\xD3\x00\x13", 3) + QByteArray(19, '\x3E') + QByteArray(3, '\0');
            while (m_feeding) {
                input.write(frame);
                input.waitForBytesWritten(1000);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }

    // A loopback port nobody listens on.
    static quint16 FreePort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    quint16 inputPort = 0;
    quint16 casterPort = 0;

private:
    static bool WaitForPort(quint16 port)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), port);
            if (probe.waitForConnected(500))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QProcess m_process;
    std::atomic<bool> m_feeding{false};
    std::thread m_feeder;
};
