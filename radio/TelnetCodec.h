#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The byte level of Telnet as a serial server speaks it: commands start with
// IAC (0xFF), a data byte 0xFF travels as IAC IAC, and option talk
// (WILL/WONT/DO/DONT) and subnegotiations (IAC SB ... IAC SE) sit between
// the data bytes wherever the server put them.
namespace telnet {

constexpr quint8 kIac = 255;
constexpr quint8 kDont = 254;
constexpr quint8 kDo = 253;
constexpr quint8 kWont = 252;
constexpr quint8 kWill = 251;
constexpr quint8 kSb = 250;
constexpr quint8 kSe = 240;

constexpr quint8 kBinary = 0;
constexpr quint8 kEcho = 1;
constexpr quint8 kSuppressGoAhead = 3;
constexpr quint8 kComPort = 44;

// A subnegotiation longer than this is no COM-port message; the rest of it
// is dropped so a broken server cannot make us hold an endless buffer.
constexpr int kLongestSubnegotiation = 64;

// `data` with every 0xFF doubled.
QByteArray Escaped(const QByteArray &data);
// IAC `verb` `option`, verb one of WILL/WONT/DO/DONT.
QByteArray Command(quint8 verb, quint8 option);
// IAC SB `option` `body` IAC SE, the body escaped.
QByteArray Subnegotiation(quint8 option, const QByteArray &body);

// Something the server said besides data.
struct Event {
    enum class Kind {
        Option,         // WILL/WONT/DO/DONT `option`
        Subnegotiation, // SB `option` `body` SE, the body unescaped
        Other,          // a two-byte command (NOP, GA, a break, ...): nothing for us
    };
    Kind kind = Kind::Other;
    quint8 verb = 0;
    quint8 option = 0;
    QByteArray body;

    friend bool operator==(const Event &a, const Event &b)
    {
        return a.kind == b.kind && a.verb == b.verb && a.option == b.option && a.body == b.body;
    }
};

// Splits what arrives into data bytes and events. A command cut in two by
// the network is held until its rest comes with the next Feed.
class Decoder {
public:
    void Feed(const QByteArray &bytes, QByteArray &data, QList<Event> &events);
    // Forgets a half command (a new connection).
    void Reset();

private:
    enum class State {
        Data,
        Iac,       // after IAC
        Option,    // after IAC and one of WILL/WONT/DO/DONT
        SbOption,  // after IAC SB
        SbBody,
        SbIac,     // IAC inside a subnegotiation
    };
    void Handle(quint8 byte, QByteArray &data, QList<Event> &events);

    State m_state = State::Data;
    quint8 m_verb = 0;
    Event m_sub;
};

} // namespace telnet
