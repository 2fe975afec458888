#pragma once

#include <QString>
#include <QtGlobal>

// Adds up what crossed the cable from the log the radio link writes: the
// bytes of every sent frame, every byte received (stale bytes thrown away
// included) and the replies that completed a transaction. The program logs
// each transaction whole, so the log is an exact account of the traffic.
class ExchangeTally {
public:
    // Takes one text handed to the log.
    void Take(const QString &text);
    void Reset() { *this = ExchangeTally(); }

    qint64 SentBytes() const { return m_sent; }
    qint64 ReceivedBytes() const { return m_received; }
    qint64 Bytes() const { return m_sent + m_received; }
    int Transactions() const { return m_transactions; }
    int CompletedReplies() const { return m_completed; }
    int WakeUps() const { return m_wakeUps; }

private:
    qint64 m_sent = 0;
    qint64 m_received = 0;
    int m_transactions = 0;
    int m_completed = 0;
    int m_wakeUps = 0;
};

// The number of bytes a hex dump of the radio link shows (masked bytes
// included); -1 when `dump` is no such dump.
qint64 DumpByteCount(const QString &dump);
