#pragma once

#include "radio/TelnetCodec.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The client's half of Telnet with the COM-port control option, without the
// connection: it answers the server's option talk, asks for the line the
// radio needs and keeps what the server confirmed. The network port feeds
// it every byte that arrives and sends every byte it returns, so the whole
// exchange can be tested without a socket.
class ComPortSession {
public:
    // What the client asks of the server's serial port.
    enum class Setting { Baud, DataSize, Parity, StopSize, FlowControl, Dtr, Rts };
    static constexpr int kSettingCount = 7;

    enum class Agreement { Pending, Agreed, Refused };

    // Our offers on a new connection: COM-port control, and bytes passed
    // unchanged (binary, no go-aheads) both ways. Forgets the last
    // connection.
    QByteArray Start();
    // Takes what the server sent: data bytes are appended to `data`, Telnet
    // commands are taken out (also when cut across two calls). Returns what
    // to send back.
    QByteArray Receive(const QByteArray &bytes, QByteArray &data);

    // Whether the server takes COM-port requests from us.
    Agreement ComPort() const { return m_comPort; }
    // Whether the server refused binary transmission in either direction:
    // then it may change CR and NUL bytes on their way.
    bool BinaryRefused() const { return m_binaryRefused; }

    // The requests for `baud` with 8 data bits, no parity, one stop bit, no
    // flow control, DTR and RTS on, and last a question for the rate, which
    // every server answers. Forgets the answers to earlier ones.
    QByteArray LineRequests(quint32 baud);
    // Whether the answer to that last question came: the server has dealt
    // with every request before it, so one it has not confirmed by now it
    // never will.
    bool LineSettled() const { return m_rateAnswers >= 2; }
    // What was asked for `s` in the last LineRequests.
    quint32 Requested(Setting s) const { return m_requested.at(Index(s)); }
    // What the server confirmed for `s`; nullopt while it has not answered.
    std::optional<quint32> Confirmed(Setting s) const { return m_confirmed.at(Index(s)); }
    // "DTR", "data size", ... as the log names them.
    static QString SettingName(Setting s);

private:
    // The state of one option on one side (RFC 1143, without the states for
    // switching an option off: we never do).
    enum class Side { No, Yes, WantYes };
    struct OptionState {
        Side us = Side::No;  // do we perform it (WILL)?
        Side him = Side::No; // does the server (DO)?
    };
    static int Index(Setting s) { return static_cast<int>(s); }
    QByteArray HandleOption(quint8 verb, quint8 option);
    void HandleComPortMessage(const QByteArray &body);
    void NoteBinary();

    telnet::Decoder m_decoder;
    std::array<OptionState, 256> m_options{};
    Agreement m_comPort = Agreement::Pending;
    bool m_binaryRefused = false;
    std::array<quint32, kSettingCount> m_requested{};
    std::array<std::optional<quint32>, kSettingCount> m_confirmed{};
    int m_rateAnswers = 0;
};
