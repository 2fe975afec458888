/*
 * Each Write hands back the next queued reply through a queued call on the event loop; Read drains
 * what arrived. After an incomplete reply, the last reply, or a write with none left, the port
 * closes itself and emits Vanished. SplitReplies cuts one fuzz input into those replies.
 */
#include "FuzzSerialPort.h"

#include "radio/Frame.h"

#include <QMetaObject>

#include <algorithm>
#include <cstring>

void FuzzSerialPort::Write(const QByteArray &)
{
    if (m_replies.isEmpty()) {
        Deliver(QByteArray(), true);
        return;
    }
    const QByteArray reply = m_replies.takeFirst();
    QByteArray copy;
    Deliver(reply, !MessageComplete(reply, copy) || m_replies.isEmpty());
}

void FuzzSerialPort::Deliver(const QByteArray &reply, bool hangUp)
{
    QMetaObject::invokeMethod(
        this,
        [this, reply, hangUp] {
            // A delivery still queued when the port is closed, by Finish or an earlier hang-up, is
            // dropped.
            if (!m_open)
                return;
            if (!reply.isEmpty()) {
                m_received.append(reply);
                emit DataAvailable();
            }
            if (hangUp) {
                m_open = false;
                emit Vanished(QStringLiteral("end of the fuzz input"));
            }
        },
        Qt::QueuedConnection);
}

qint64 FuzzSerialPort::Read(char *block, qint64 count)
{
    const qint64 n = std::min<qint64>(count, m_received.size());
    std::memcpy(block, m_received.constData(), static_cast<size_t>(n));
    m_received.remove(0, n);
    return n;
}

QList<QByteArray> SplitReplies(const QByteArray &bytes, int count)
{
    QList<QByteArray> replies;
    qsizetype at = 0;
    for (int i = 0; i + 1 < count; ++i) {
        if (at >= bytes.size()) {
            replies << QByteArray();
            continue;
        }
        // The length byte is clamped to the bytes left: for "\x05ab" at 0, min(5, 2) gives "ab"
        // and moves to 3, leaving the last reply empty.
        const qsizetype length = std::min<qsizetype>(quint8(bytes.at(at)), bytes.size() - at - 1);
        replies << bytes.mid(at + 1, length);
        at += 1 + length;
    }
    replies << bytes.mid(std::min(at, bytes.size()));
    return replies;
}
