#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

// A caster on loopback, in the test's own thread, that answers each whole
// request head (up to its blank line) as its script says: at once, one byte
// a second, or followed by the same bytes for as long as the client reads.
class ScriptedCaster : public QObject {
public:
    struct Answer {
        // `bytes` at once; then the connection ends unless `close` is false.
        Answer(QByteArray bytes, bool close = true)
            : bytes(std::move(bytes))
            , close(close)
        {
        }
        // `head` at once, then `piece` again and again.
        static Answer Endless(QByteArray head, QByteArray piece)
        {
            Answer a(std::move(head), false);
            a.endless = std::move(piece);
            return a;
        }
        // `bytes` one a second; the connection stays.
        static Answer Drip(QByteArray bytes)
        {
            Answer a(std::move(bytes), false);
            a.drip = true;
            return a;
        }

        QByteArray bytes;
        bool close = true;
        QByteArray endless;
        bool drip = false;
    };
    using Script = std::function<Answer(const QByteArray &request)>;

    explicit ScriptedCaster(Script script)
        : m_script(std::move(script))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { OnRequestBytes(socket); });
        });
    }
    quint16 Port() const { return m_server.serverPort(); }

    QList<QByteArray> requests;

private:
    // Bytes queued for a flood before more are written: enough to keep
    // loopback busy, few enough to keep this process small.
    static constexpr qint64 kFloodQueue = 1 << 20;

    void OnRequestBytes(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        requests << pending;
        const Answer answer = m_script(pending);
        pending.clear();
        if (answer.drip) {
            Drip(socket, answer.bytes);
            return;
        }
        socket->write(answer.bytes);
        if (!answer.endless.isEmpty()) {
            Flood(socket, answer.endless);
            return;
        }
        socket->flush();
        if (answer.close)
            socket->disconnectFromHost();
    }

    static void Flood(QTcpSocket *socket, const QByteArray &piece)
    {
        // Whole pieces of about 64 KiB, written as the client takes them.
        QByteArray block;
        while (block.size() < 65536)
            block += piece;
        const auto refill = [socket, block] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kFloodQueue)
                socket->write(block);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        refill();
    }

    static void Drip(QTcpSocket *socket, const QByteArray &bytes)
    {
        auto *timer = new QTimer(socket);
        auto next = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, next] {
            if (*next >= bytes.size()) {
                timer->stop();
                return;
            }
            socket->write(bytes.mid((*next)++, 1));
            socket->flush();
        });
        timer->start(1000);
        socket->write(bytes.left(1));
        *next = 1;
    }

    QTcpServer m_server;
    Script m_script;
    std::map<QTcpSocket *, QByteArray> m_pending;
};
