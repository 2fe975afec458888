#pragma once

#include "radio/SerialPort.h"

#include <QByteArray>
#include <QList>

// A serial port for fuzz targets: it answers each written frame with the
// next of the replies it was given, through the event loop as a device does.
// A reply that is no whole message is followed by the device going away, and
// so is the last reply: the transaction decides on the bytes it has at once
// instead of waiting out its reply time, which is what it would decide after
// a silent wait too; later exchanges of the same operation then fail fast.
class FuzzSerialPort : public SerialPort {
public:
    using SerialPort::SerialPort;

    void SetReplies(const QList<QByteArray> &replies)
    {
        m_replies = replies;
        m_received.clear();
    }

    void Open(const QString &, qint32) override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    void Write(const QByteArray &bytes) override;
    qint64 BytesWaiting() const override { return m_received.size(); }
    qint64 Read(char *block, qint64 count) override;

private:
    void Deliver(const QByteArray &reply, bool hangUp);

    QList<QByteArray> m_replies;
    QByteArray m_received;
    bool m_open = false;
};

// Splits the bytes after a fuzz input's first byte into `count` replies: each
// but the last is a length byte and that many bytes, the last takes the rest.
QList<QByteArray> SplitReplies(const QByteArray &bytes, int count);
