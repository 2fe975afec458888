#pragma once

#include "radio/ComPortSession.h"
#include "radio/PortAddress.h"
#include "radio/SerialPort.h"

#include <QAbstractSocket>

#include <functional>

class QTcpSocket;

// A radio's serial line on a serial server (ser2net, a device server),
// reached over TCP on the thread that owns the port. Raw TCP passes bytes
// unchanged at the server's own line settings; RFC 2217 is Telnet with the
// COM-port option, so the port sets the rate and 8N1 on the server's device
// and keeps Telnet's commands out of the radio's bytes. A connection the
// server drops while open is announced as Vanished, like an unplugged
// adapter.
class NetworkSerialPort : public SerialPort {
    Q_OBJECT
public:
    // Seconds the connection, and then each answer the server owes, may take.
    static constexpr double kConnectSeconds = 5.0;
    static constexpr double kAnswerSeconds = 3.0;
    // Seconds granted, once the rate is confirmed, to the confirmations of
    // the other line settings, unless the server has answered the question
    // asked after them: a server without modem lines never confirms DTR or
    // RTS, and the radio needs neither.
    static constexpr double kLineGraceSeconds = 0.3;

    explicit NetworkSerialPort(QObject *parent = nullptr);
    ~NetworkSerialPort() override;

    // `device` is the address text: tcp://HOST:PORT or rfc2217://HOST:PORT.
    void Open(const QString &device, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    void Write(const QByteArray &bytes) override;
    qint64 BytesWaiting() const override { return m_received.size(); }
    qint64 Read(char *block, qint64 count) override;

private:
    [[noreturn]] void Fail(OpenFailure failure, const QString &detail);
    void Connect();
    void SetLine();
    void CheckLine();
    // Runs the event loop until `done`, the connection ends or `seconds`
    // are up; returns `done()`.
    bool WaitFor(const std::function<bool()> &done, double seconds);
    bool Connected() const;
    void OnReadyRead();
    void AcknowledgeAtOnce();
    void OnError(QAbstractSocket::SocketError error);
    void OnDisconnected();
    void Lost(const QString &reason);
    // "the server closed the connection", with the text it sent last when
    // that was a message of its own.
    QString ClosedReason() const;
    void DropSocket();

    QTcpSocket *m_socket = nullptr;
    PortAddress m_address;
    qint32 m_baud = 0;
    bool m_open = false;
    ComPortSession m_session;
    QByteArray m_received;
    QByteArray m_lastData; // the data bytes of the last read
};

// Whether `device` names a serial server rather than a local device.
bool IsNetworkDevice(const QString &device);
