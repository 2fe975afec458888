#pragma once

#include "util/Error.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// Why a device could not be opened; the radio turns it into a text that
// tells the user what to do.
enum class OpenFailure {
    NoSuchDevice,
    PermissionDenied,
    InUse,
    LineSettings, // the device refused the baud rate or the 8N1 framing
    NotSerialPort, // a regular file, a FIFO, /dev/null: no line settings to read
    LinkLoop,      // the path is a chain of symbolic links that never ends
    Unreachable,   // a serial server refused the connection, has no address, or never answered
    RateRefused,   // a serial server did not confirm the baud rate on its port
    NoNegotiation, // an rfc2217:// server never answered the COM-port negotiation: it speaks no Telnet
    Other,
};

// Raised by SerialPort::Open. The message already reads well on its own; the
// radio adds the port number and the fix.
class PortOpenError : public VexrError {
public:
    PortOpenError(OpenFailure failure, const QString &device, const QString &detail)
        : VexrError(QStringLiteral("Cannot open %1: %2").arg(device, detail))
        , m_failure(failure)
        , m_device(device)
        , m_detail(detail)
    {
    }
    // With the whole text the user reads, for failures that need no more
    // words from the radio.
    PortOpenError(OpenFailure failure, const QString &device, const QString &detail, const QString &message)
        : VexrError(message)
        , m_failure(failure)
        , m_device(device)
        , m_detail(detail)
    {
    }
    OpenFailure Failure() const { return m_failure; }
    const QString &Device() const { return m_device; }
    const QString &Detail() const { return m_detail; }

private:
    OpenFailure m_failure;
    QString m_device;
    QString m_detail;
};

// The serial line as the radio link needs it: 8 data bits, no parity, one
// stop bit, no flow control, raw bytes. Received bytes are announced on the
// thread that owns the port; sending never waits for the cable.
class SerialPort : public QObject {
    Q_OBJECT
public:
    static constexpr int kDataBits = 8;
    static constexpr int kStopBits = 1;
    static constexpr int kParity = 0; // none
    static constexpr int kBufferSize = 4096;

    using QObject::QObject;
    ~SerialPort() override = default;

    // Opens `device` at `baud` (closing it first when open). A serial
    // server's device is its address text ("rfc2217://mast-3:4001"). Raises
    // PortOpenError when the device cannot be opened with these settings.
    virtual void Open(const QString &device, qint32 baud) = 0;
    // Closes the device when open; nothing otherwise.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Queues the bytes for sending and returns at once. Raises VexrError when
    // the port refuses them.
    virtual void Write(const QByteArray &bytes) = 0;
    // Received bytes waiting to be taken.
    virtual qint64 BytesWaiting() const = 0;
    // Moves up to `count` received bytes into `block`; returns how many.
    virtual qint64 Read(char *block, qint64 count) = 0;

Q_SIGNALS:
    // At least one received byte is waiting.
    void DataAvailable();
    // The device went away while open (adapter unplugged, other end of a
    // pseudo-terminal closed). The port is closed when this arrives.
    void Vanished(const QString &reason);
};

// The name of a parity code as the log shows it; only the low 7 bits count.
QString ParityName(int code);
