#pragma once

#include "radio/TelnetCodec.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

// A serial server on loopback, in the test's own thread, for the servers a
// real one cannot play: one that never confirms the rate, one that sets
// another, one without COM-port control. It speaks raw TCP, or just enough
// Telnet and COM-port control, and keeps what the client sent.
class FakeComPortServer {
public:
    enum class Rate { Confirm, Ignore, ConfirmOther };
    struct Behaviour {
        bool telnet = true;
        bool refuseComPort = false;
        Rate rate = Rate::Confirm;
        int dataSize = 0;              // the data size it confirms; 0: the one asked for
        bool confirmLine = true;       // data size, parity, stop bits, flow control
        bool confirmModemLines = true; // DTR and RTS
        bool answerRateQuestion = true; // the rate asked for as 0: which one is set
        QByteArray sayAndHangUp;        // sent at once on a connection, which then ends
    };

    explicit FakeComPortServer(const Behaviour &behaviour)
        : m_behaviour(behaviour)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *client = m_server.nextPendingConnection();
            if (m_client != nullptr) {
                client->abort();
                return;
            }
            m_client = client;
            ++connections;
            QObject::connect(m_client, &QTcpSocket::readyRead, [this] { OnBytes(); });
            if (!m_behaviour.sayAndHangUp.isEmpty()) {
                Send(m_behaviour.sayAndHangUp);
                Drop();
            }
        });
    }

    QString Address() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_behaviour.telnet ? QStringLiteral("rfc2217") : QStringLiteral("tcp"))
            .arg(m_server.serverPort());
    }

    // Bytes to the client as they are: Telnet commands, escaped data.
    void Send(const QByteArray &raw)
    {
        if (m_client != nullptr) {
            m_client->write(raw);
            m_client->flush();
        }
    }

    // Ends the connection as a server that goes away does.
    void Drop()
    {
        if (m_client != nullptr)
            m_client->disconnectFromHost();
    }

    int connections = 0;
    QByteArray raw;                // every byte the client sent
    QByteArray data;               // its data bytes, Telnet taken out
    QList<QByteArray> comPortRequests; // bodies of its COM-port subnegotiations

private:
    void OnBytes()
    {
        const QByteArray bytes = m_client->readAll();
        raw += bytes;
        if (!m_behaviour.telnet) {
            data += bytes;
            return;
        }
        QList<telnet::Event> events;
        m_decoder.Feed(bytes, data, events);
        for (const telnet::Event &e : events) {
            if (e.kind == telnet::Event::Kind::Option)
                AnswerOption(e);
            else if (e.kind == telnet::Event::Kind::Subnegotiation && e.option == telnet::kComPort)
                AnswerRequest(e.body);
        }
    }

    void AnswerOption(const telnet::Event &e)
    {
        if (e.verb == telnet::kWill) {
            const bool take = e.option != telnet::kComPort || !m_behaviour.refuseComPort;
            Send(telnet::Command(take ? telnet::kDo : telnet::kDont, e.option));
        } else if (e.verb == telnet::kDo) {
            Send(telnet::Command(telnet::kWill, e.option));
        }
    }

    void AnswerRequest(const QByteArray &body)
    {
        if (body.isEmpty())
            return;
        const quint8 code = quint8(body.at(0));
        QByteArray value = body.mid(1);
        bool answer = m_behaviour.confirmLine;
        if (code == 1) {
            answer = m_behaviour.rate != Rate::Ignore;
            if (value.size() == 4 && qFromBigEndian<quint32>(value.constData()) == 0) {
                value = m_rate; // the question for the rate set
                answer = answer && m_behaviour.answerRateQuestion;
            } else if (m_behaviour.rate == Rate::ConfirmOther && value.size() == 4)
                qToBigEndian<quint32>(qFromBigEndian<quint32>(value.constData()) / 2, value.data());
            if (value.size() == 4)
                m_rate = value;
        } else if (code == 2 && m_behaviour.dataSize > 0) {
            value = QByteArray(1, char(m_behaviour.dataSize));
        } else if (code == 5 && !value.isEmpty() && quint8(value.at(0)) >= 7) {
            answer = m_behaviour.confirmModemLines;
        }
        comPortRequests.append(body);
        if (answer)
            Send(telnet::Subnegotiation(telnet::kComPort, QByteArray(1, char(code + 100)) + value));
    }

    Behaviour m_behaviour;
    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
    telnet::Decoder m_decoder;
    QByteArray m_rate = QByteArray(4, '\0');
};
