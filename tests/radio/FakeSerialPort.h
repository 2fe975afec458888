#pragma once

#include "radio/SerialPort.h"
#include "util/Waits.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A scripted serial port for tests of everything above the port: it answers
// each written frame with the next queued reply, after a delay, through the
// event loop like a real device. Nothing reaches the radio outside the
// event loop, so the timing of a transaction can be tested exactly.
class FakeSerialPort : public SerialPort {
public:
    struct Written {
        QByteArray bytes;
        TimeStamp at;
    };

    using SerialPort::SerialPort;

    void Open(const QString &device, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    void Write(const QByteArray &bytes) override;
    qint64 BytesWaiting() const override { return m_received.size(); }
    qint64 Read(char *block, qint64 count) override;

    // --- Scripting ---
    // The next Open raises this failure.
    void FailNextOpen(OpenFailure failure, const QString &detail);
    // The next Open returns without error but leaves the port closed.
    void StayClosedOnNextOpen() { m_stayClosed = true; }
    // The answer to the next written frame not yet answered, `delayMs` after
    // it was written. An empty answer means silence.
    void QueueReply(const QByteArray &bytes, int delayMs = 0);
    void QueueSilence() { QueueReply(QByteArray()); }
    // Bytes that arrive on their own, `delayMs` from now (0: with the next
    // event processing).
    void DeliverLater(const QByteArray &bytes, int delayMs);
    // Bytes that arrive now: queued in the port and announced.
    void Deliver(const QByteArray &bytes);
    // The device goes away `delayMs` from now.
    void VanishLater(int delayMs, const QString &reason = QStringLiteral("unplugged"));

    // --- What happened ---
    QList<Written> writes;
    QList<qint64> readSizes;
    QString openedDevice;
    qint32 openedBaud = 0;
    int openCount = 0;

private:
    QByteArray m_received;
    struct Reply {
        QByteArray bytes;
        int delayMs;
    };
    QList<Reply> m_replies;
    std::optional<PortOpenError> m_openFailure;
    bool m_stayClosed = false;
    bool m_open = false;
};
