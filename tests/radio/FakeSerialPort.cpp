/*
 * Stands in for a serial port in tests. Write records each frame with its time and takes the next
 * queued reply, and a single-shot timer later hands that reply to Deliver. Deliver buffers the
 * bytes and emits DataAvailable, and Read drains the buffer. Open can be scripted to throw once or
 * to stay closed once, and Close or VanishLater drops any buffered bytes.
 */
#include "FakeSerialPort.h"

#include <QTimer>

#include <algorithm>

void FakeSerialPort::Open(const QString &device, qint32 baud)
{
    // Reopening closes first, so bytes left from an earlier session are dropped.
    Close();
    openedDevice = device;
    openedBaud = baud;
    // Device, baud and count are recorded before any scripted failure, so a failed attempt still
    // shows in them.
    ++openCount;
    if (m_openFailure) {
        const PortOpenError failure = *m_openFailure;
        // Resetting consumes the failure, so only the next Open throws.
        m_openFailure.reset();
        throw failure;
    }
    if (m_stayClosed) {
        m_stayClosed = false;
        return;
    }
    m_open = true;
}

void FakeSerialPort::Close()
{
    m_open = false;
    m_received.clear();
}

void FakeSerialPort::Write(const QByteArray &bytes)
{
    if (!m_open)
        throw VexrError(QStringLiteral("write on a closed fake port"));
    writes.append({bytes, Now()});
    if (m_replies.isEmpty())
        return;
    // An empty reply (silence) is consumed too, so replies stay paired with writes in order.
    const Reply reply = m_replies.takeFirst();
    if (!reply.bytes.isEmpty())
        DeliverLater(reply.bytes, reply.delayMs);
}

qint64 FakeSerialPort::Read(char *block, qint64 count)
{
    const qint64 n = std::min<qint64>(count, m_received.size());
    std::copy_n(m_received.constData(), n, block);
    m_received.remove(0, n);
    readSizes.append(n);
    return n;
}

void FakeSerialPort::FailNextOpen(OpenFailure failure, const QString &detail)
{
    m_openFailure.emplace(failure, QStringLiteral("/dev/fake"), detail);
}

void FakeSerialPort::QueueReply(const QByteArray &bytes, int delayMs)
{
    m_replies.append({bytes, delayMs});
}

void FakeSerialPort::DeliverLater(const QByteArray &bytes, int delayMs)
{
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, bytes] { Deliver(bytes); });
}

void FakeSerialPort::Deliver(const QByteArray &bytes)
{
    // A closed port hears nothing.
    if (!m_open)
        return;
    m_received.append(bytes);
    emit DataAvailable();
}

void FakeSerialPort::VanishLater(int delayMs, const QString &reason)
{
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this, [this, reason] {
        if (!m_open)
            return;
        Close();
        emit Vanished(reason);
    });
}
