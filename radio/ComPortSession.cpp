/*
 * Runs the client side of Telnet option negotiation and of the COM-port control option as a state
 * machine that takes bytes and returns bytes. Start clears every state and makes the first offers.
 * Receive splits arriving bytes into data and Telnet events through the decoder, answers option
 * verbs in HandleOption and records the server's COM-port answers in HandleComPortMessage.
 * LineRequests emits the line settings, fills m_requested and clears m_confirmed and
 * m_rateAnswers. LineSettled is true only once the second baud answer after it has arrived.
 */
#include "radio/ComPortSession.h"

#include <QtEndian>

using namespace telnet;

namespace {
// COM-port commands from the client; the server answers with each plus 100.
constexpr quint8 kSetBaudRate = 1;
constexpr quint8 kSetDataSize = 2;
constexpr quint8 kSetParity = 3;
constexpr quint8 kSetStopSize = 4;
constexpr quint8 kSetControl = 5;
// The server echoes each command code plus this offset: set-data-size 2 comes back as 102.
constexpr quint8 kServerOffset = 100;

// Values of those commands.
constexpr quint32 kEightBits = 8;
constexpr quint32 kNoParity = 1;
constexpr quint32 kOneStopBit = 1;
constexpr quint32 kNoFlowControl = 1; // outbound and inbound alike
constexpr quint32 kDtrOn = 8;
constexpr quint32 kRtsOn = 11;

// Options we perform ourselves, and ones we want the server to perform.
bool WeOffer(quint8 option)
{
    // COM-port control is an option we perform but never one we ask the server to perform, so
    // WeAccept leaves it out.
    return option == kBinary || option == kSuppressGoAhead || option == kComPort;
}

bool WeAccept(quint8 option)
{
    // Never ECHO: the server would send our frames back to us.
    return option == kBinary || option == kSuppressGoAhead;
}

// A COM-port subnegotiation body is the command byte followed by its value.
QByteArray Request(quint8 command, const QByteArray &value)
{
    return Subnegotiation(kComPort, QByteArray(1, char(command)) + value);
}

// Only the low byte is kept; every value sent through here is below 256.
QByteArray OneByte(quint32 value)
{
    return QByteArray(1, char(value));
}
} // namespace

QString ComPortSession::SettingName(Setting s)
{
    switch (s) {
    case Setting::Baud:
        return QStringLiteral("the baud rate");
    case Setting::DataSize:
        return QStringLiteral("8 data bits");
    case Setting::Parity:
        return QStringLiteral("no parity");
    case Setting::StopSize:
        return QStringLiteral("1 stop bit");
    case Setting::FlowControl:
        return QStringLiteral("no flow control");
    case Setting::Dtr:
        return QStringLiteral("DTR");
    case Setting::Rts:
        return QStringLiteral("RTS");
    }
    return QString();
}

// The decoder is reset as well, so a command left half-read by the last connection does not spill
// into this one. Marking each offer WantYes makes the server's DO or WILL count as an answer:
// HandleOption then sets Yes and sends nothing back.
QByteArray ComPortSession::Start()
{
    m_decoder.Reset();
    m_options = {};
    m_comPort = Agreement::Pending;
    m_binaryRefused = false;
    m_requested = {};
    m_confirmed = {};
    QByteArray out;
    for (const quint8 option : {kComPort, kBinary, kSuppressGoAhead}) {
        m_options[option].us = Side::WantYes;
        out += Command(kWill, option);
    }
    for (const quint8 option : {kBinary, kSuppressGoAhead}) {
        m_options[option].him = Side::WantYes;
        out += Command(kDo, option);
    }
    return out;
}

QByteArray ComPortSession::Receive(const QByteArray &bytes, QByteArray &data)
{
    QList<Event> events;
    m_decoder.Feed(bytes, data, events);
    QByteArray answer;
    for (const Event &e : events) {
        if (e.kind == Event::Kind::Option)
            answer += HandleOption(e.verb, e.option);
        else if (e.kind == Event::Kind::Subnegotiation && e.option == kComPort)
            HandleComPortMessage(e.body);
    }
    return answer;
}

// A verb the state already matches gets no reply. A new request is answered by what we support: DO
// ECHO on a No state gives WONT, and WILL ECHO gives DONT. Turning off an option that was Yes is
// acknowledged once, with WONT or DONT.
QByteArray ComPortSession::HandleOption(quint8 verb, quint8 option)
{
    OptionState &state = m_options[option];
    QByteArray answer;
    // Each answer is sent only when the state changes, so two parties that
    // disagree never talk in a loop.
    if (verb == kDo || verb == kDont) {
        const bool on = verb == kDo;
        if (on && state.us == Side::No) {
            state.us = WeOffer(option) ? Side::Yes : Side::No;
            answer = Command(state.us == Side::Yes ? kWill : kWont, option);
        } else if (on) {
            state.us = Side::Yes;
        } else if (state.us == Side::Yes) {
            state.us = Side::No;
            answer = Command(kWont, option);
        } else {
            state.us = Side::No;
        }
    } else {
        const bool on = verb == kWill;
        if (on && state.him == Side::No) {
            state.him = WeAccept(option) ? Side::Yes : Side::No;
            answer = Command(state.him == Side::Yes ? kDo : kDont, option);
        } else if (on) {
            state.him = Side::Yes;
        } else if (state.him == Side::Yes) {
            state.him = Side::No;
            answer = Command(kDont, option);
        } else {
            state.him = Side::No;
        }
    }
    // Only DO and DONT settle COM-port control, since it is our side that performs it. A DONT that
    // comes while we are still WantYes ends in Refused.
    if (option == kComPort && (verb == kDo || verb == kDont))
        m_comPort = state.us == Side::Yes ? Agreement::Agreed : Agreement::Refused;
    // The flag is sticky until Start. A server that has sent DO BINARY but not yet WILL BINARY
    // leaves `him` at WantYes, which does not count as a refusal.
    if (option == kBinary)
        NoteBinary();
    return answer;
}

void ComPortSession::NoteBinary()
{
    const OptionState &binary = m_options[kBinary];
    if (binary.us == Side::No || binary.him == Side::No)
        m_binaryRefused = true;
}

// The first byte is the server's reply code and the rest is its value; an empty body or an empty
// value is ignored.
void ComPortSession::HandleComPortMessage(const QByteArray &body)
{
    if (body.isEmpty())
        return;
    const quint8 code = quint8(body.at(0));
    const QByteArray value = body.mid(1);
    if (code == kSetBaudRate + kServerOffset) {
        if (value.size() < 4)
            return;
        // The first answer is to the rate asked for; the next, to the
        // question after all the requests.
        if (++m_rateAnswers == 1)
            m_confirmed[Index(Setting::Baud)] = qFromBigEndian<quint32>(value.constData());
        return;
    }
    if (value.isEmpty())
        return;
    const quint32 v = quint8(value.at(0));
    switch (code) {
    case kSetDataSize + kServerOffset:
        m_confirmed[Index(Setting::DataSize)] = v;
        return;
    case kSetParity + kServerOffset:
        m_confirmed[Index(Setting::Parity)] = v;
        return;
    case kSetStopSize + kServerOffset:
        m_confirmed[Index(Setting::StopSize)] = v;
        return;
    case kSetControl + kServerOffset:
        // One command sets flow control, DTR and RTS; the value tells which.
        if (v <= 3 || v == 17 || v == 19)
            m_confirmed[Index(Setting::FlowControl)] = v;
        else if (v >= 7 && v <= 9)
            m_confirmed[Index(Setting::Dtr)] = v;
        else if (v >= 10 && v <= 12)
            m_confirmed[Index(Setting::Rts)] = v;
        return;
    default:
        // Line and modem state notices, flow suspend and resume, a
        // signature: nothing the radio link acts on.
        return;
    }
}

// Clears earlier confirmations and the count of rate answers, records each requested value, then
// emits eight subnegotiations in a fixed order. The rate travels as four big-endian bytes, so 9600
// becomes 00 00 25 80. One set-control command goes out per value because that single command
// carries flow control, DTR and RTS alike.
QByteArray ComPortSession::LineRequests(quint32 baud)
{
    m_confirmed = {};
    m_rateAnswers = 0;
    m_requested[Index(Setting::Baud)] = baud;
    m_requested[Index(Setting::DataSize)] = kEightBits;
    m_requested[Index(Setting::Parity)] = kNoParity;
    m_requested[Index(Setting::StopSize)] = kOneStopBit;
    m_requested[Index(Setting::FlowControl)] = kNoFlowControl;
    m_requested[Index(Setting::Dtr)] = kDtrOn;
    m_requested[Index(Setting::Rts)] = kRtsOn;

    QByteArray rate(4, '\0');
    qToBigEndian<quint32>(baud, rate.data());
    QByteArray out = Request(kSetBaudRate, rate);
    out += Request(kSetDataSize, OneByte(kEightBits));
    out += Request(kSetParity, OneByte(kNoParity));
    out += Request(kSetStopSize, OneByte(kOneStopBit));
    out += Request(kSetControl, OneByte(kNoFlowControl));
    out += Request(kSetControl, OneByte(kDtrOn));
    out += Request(kSetControl, OneByte(kRtsOn));
    out += Request(kSetBaudRate, QByteArray(4, '\0')); // rate 0: which rate is set?
    return out;
}
