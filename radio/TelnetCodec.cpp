/*
 * Encodes outgoing Telnet bytes and decodes incoming ones. Escaped, Command and Subnegotiation
 * build IAC sequences to send. Decoder is a byte-at-a-time state machine whose m_state, m_verb and
 * m_sub persist between Feed calls, so a command split across network reads is finished by a later
 * Feed; data bytes and events come out in arrival order.
 */
#include "radio/TelnetCodec.h"

namespace telnet {

QByteArray Escaped(const QByteArray &data)
{
    // Without any 0xFF the input is returned as it is.
    if (!data.contains(char(kIac)))
        return data;
    QByteArray out;
    out.reserve(data.size() + data.count(char(kIac)));
    for (const char c : data) {
        out.append(c);
        // Bytes 41 FF 42 become 41 FF FF 42.
        if (quint8(c) == kIac)
            out.append(c);
    }
    return out;
}

QByteArray Command(quint8 verb, quint8 option)
{
    QByteArray out;
    out.append(char(kIac)).append(char(verb)).append(char(option));
    return out;
}

QByteArray Subnegotiation(quint8 option, const QByteArray &body)
{
    QByteArray out;
    out.append(char(kIac)).append(char(kSb)).append(char(option));
    // Only the body is escaped; option and verb bytes are sent as they are.
    out.append(Escaped(body));
    out.append(char(kIac)).append(char(kSe));
    return out;
}

void Decoder::Reset()
{
    m_state = State::Data;
    m_verb = 0;
    m_sub = Event();
}

void Decoder::Feed(const QByteArray &bytes, QByteArray &data, QList<Event> &events)
{
    for (const char c : bytes)
        Handle(quint8(c), data, events);
}

void Decoder::Handle(quint8 byte, QByteArray &data, QList<Event> &events)
{
    switch (m_state) {
    case State::Data:
        if (byte == kIac)
            m_state = State::Iac;
        else
            data.append(char(byte));
        return;
    case State::Iac:
        if (byte == kIac) {
            data.append(char(kIac));
            m_state = State::Data;
        } else if (byte == kWill || byte == kWont || byte == kDo || byte == kDont) {
            m_verb = byte;
            m_state = State::Option;
        } else if (byte == kSb) {
            m_state = State::SbOption;
        } else {
            // Any other command becomes an Other event holding the command byte, option 0.
            Event e;
            e.verb = byte;
            events.append(e);
            m_state = State::Data;
        }
        return;
    case State::Option: {
        Event e;
        e.kind = Event::Kind::Option;
        e.verb = m_verb;
        e.option = byte;
        events.append(e);
        m_state = State::Data;
        return;
    }
    case State::SbOption:
        // A fresh event, so no body left from an earlier subnegotiation leaks in.
        m_sub = Event();
        m_sub.kind = Event::Kind::Subnegotiation;
        m_sub.verb = kSb;
        m_sub.option = byte;
        m_state = State::SbBody;
        return;
    case State::SbBody:
        // Bytes past kLongestSubnegotiation are dropped, yet the subnegotiation is still read to
        // its end.
        if (byte == kIac)
            m_state = State::SbIac;
        else if (m_sub.body.size() < kLongestSubnegotiation)
            m_sub.body.append(char(byte));
        return;
    case State::SbIac:
        if (byte == kIac) {
            // IAC IAC inside the body is one 0xFF, under the same length cap.
            if (m_sub.body.size() < kLongestSubnegotiation)
                m_sub.body.append(char(kIac));
            m_state = State::SbBody;
            return;
        }
        // Any byte but IAC after IAC ends the subnegotiation, which is emitted with what was kept.
        events.append(m_sub);
        m_sub = Event();
        m_state = State::Data;
        // A server that forgot IAC SE ends its subnegotiation with the next
        // command; that command still counts.
        if (byte != kSe) {
            m_state = State::Iac;
            // The byte is handled again as if just after IAC: IAC SB 44 x IAC WILL 1 yields the
            // subnegotiation with body x, then an Option event WILL 1.
            Handle(byte, data, events);
        }
        return;
    }
}

} // namespace telnet
