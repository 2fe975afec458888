// Telnet's byte level as a serial server speaks it: escaping, and commands
// taken out of the data wherever the network cut them.
#include "QtPrinters.h"
#include "ReplyBytes.h"
#include "radio/TelnetCodec.h"

#include <gtest/gtest.h>

using namespace telnet;

namespace {
// Builds the event the decoder reports for a three-byte option command.
Event Option(quint8 verb, quint8 option)
{
    Event e;
    e.kind = Event::Kind::Option;
    e.verb = verb;
    e.option = option;
    return e;
}

// Expected body bytes are given as hex text; escapes inside the body are expected already undone.
Event Sub(quint8 option, const char *hexBody)
{
    Event e;
    e.kind = Event::Kind::Subnegotiation;
    e.verb = kSb;
    e.option = option;
    e.body = Bytes(hexBody);
    return e;
}

// Only the verb is set; the two-byte commands case expects exactly this form.
Event Other(quint8 verb)
{
    Event e;
    e.verb = verb;
    return e;
}

struct Decoded {
    QByteArray data;
    QList<Event> events;
};

Decoded Decode(const QList<QByteArray> &reads)
{
    // One decoder across all reads, so a command split between reads must be completed from its
    // kept state.
    Decoder decoder;
    Decoded out;
    for (const QByteArray &read : reads)
        decoder.Feed(read, out.data, out.events);
    return out;
}

struct Case {
    const char *what;
    // Each entry is one Feed call, so splitting a command across entries exercises the
    // carried-over state.
    QList<QByteArray> reads; // as the network delivered them
    QByteArray data;
    QList<Event> events;
};
} // namespace

TEST(TelnetDecoderTest, TakesCommandsOutOfTheDataAcrossReads)
{
    const Case cases[] = {
        {"plain data", {Bytes("02 41 61 03")}, Bytes("02 41 61 03"), {}},
        {"a doubled IAC is one data byte", {Bytes("01 FF FF 02")}, Bytes("01 FF 02"), {}},
        {"a doubled IAC cut in two", {Bytes("01 FF"), Bytes("FF 02")}, Bytes("01 FF 02"), {}},
        {"an option between data bytes", {Bytes("01 FF FB 01 02")}, Bytes("01 02"), {Option(kWill, kEcho)}},
        {"an option cut after each byte", {Bytes("FF"), Bytes("FD"), Bytes("2C")}, {}, {Option(kDo, kComPort)}},
        {"the rate's confirmation",
         {Bytes("FF FA 2C 65 00 00 25 80 FF F0")},
         {},
         {Sub(kComPort, "65 00 00 25 80")}},
        {"a subnegotiation cut inside its body and before SE",
         {Bytes("AA FF FA 2C 65 00"), Bytes("01 C2 00 FF"), Bytes("F0 BB")},
         Bytes("AA BB"),
         {Sub(kComPort, "65 00 01 C2 00")}},
        {"a doubled IAC inside a subnegotiation, cut in two",
         {Bytes("FF FA 2C 65 00 01 C2 FF"), Bytes("FF FF F0")},
         {},
         {Sub(kComPort, "65 00 01 C2 FF")}},
        {"two-byte commands are dropped",
         {Bytes("01 FF F1 02 FF F9 03 FF F3")},
         Bytes("01 02 03"),
         {Other(241), Other(249), Other(243)}},
        {"a subnegotiation ended by the next command instead of SE",
         {Bytes("FF FA 2C 6B 00 FF FB 03 07")},
         Bytes("07"),
         {Sub(kComPort, "6B 00"), Option(kWill, kSuppressGoAhead)}},
        {"ser2net's greeting",
         {Bytes("FF FB 03 FF FD 03 FF FB 01 FF FE 01 FF FD 00 FF FB 00 FF FD 2C")},
         {},
         {Option(kWill, 3), Option(kDo, 3), Option(kWill, 1), Option(kDont, 1), Option(kDo, 0), Option(kWill, 0),
          Option(kDo, 44)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = Decode(c.reads);
        EXPECT_EQ(d.data, c.data);
        EXPECT_EQ(d.events, c.events);
    }
}

TEST(TelnetDecoderTest, WhereverTheStreamIsCutTheResultIsTheSame)
{
    // Data with an escaped 0xFF, options and a modem-state notice between
    // frames, the way a server mixes them.
    const QByteArray stream =
        Bytes("02 52 01 FF FF 03 FF FD 00 02 FF FA 2C 6B 30 FF F0 41 FF FF FF FF FF FA 2C 65 00 00 25 80 FF F0 03");
    const Decoded whole = Decode({stream});
    EXPECT_EQ(whole.data, Bytes("02 52 01 FF 03 02 41 FF FF 03"));
    EXPECT_EQ(whole.events.size(), 3);
    // Every pair of cut points splits the stream into three reads; when second equals the size,
    // the last read is empty.
    for (int cut = 1; cut < stream.size(); ++cut) {
        for (int second = cut + 1; second <= stream.size(); ++second) {
            const Decoded parts = Decode({stream.left(cut), stream.mid(cut, second - cut), stream.mid(second)});
            ASSERT_EQ(parts.data, whole.data) << "cut at " << cut << " and " << second;
            ASSERT_EQ(parts.events, whole.events) << "cut at " << cut << " and " << second;
        }
    }
}

TEST(TelnetDecoderTest, AnEndlessSubnegotiationIsCutShort)
{
    // A subnegotiation start followed by 10000 body bytes, far more than the decoder keeps.
    QByteArray stream = Bytes("FF FA 2C");
    stream.append(QByteArray(10000, 'x'));
    stream.append(Bytes("FF F0 41"));
    const Decoded d = Decode({stream});
    // Overflowing body bytes are discarded rather than turned into data; only the byte after the
    // closing IAC SE is data.
    EXPECT_EQ(d.data, QByteArray("A"));
    ASSERT_EQ(d.events.size(), 1);
    // The body is capped at kLongestSubnegotiation bytes.
    EXPECT_EQ(d.events.first().body.size(), kLongestSubnegotiation);
}

TEST(TelnetDecoderTest, ResetForgetsAHalfCommand)
{
    Decoder decoder;
    QByteArray data;
    QList<Event> events;
    decoder.Feed(Bytes("FF FA 2C 65"), data, events);
    // Drops the half-read subnegotiation, so the next bytes count as plain data.
    decoder.Reset();
    decoder.Feed(Bytes("41 42"), data, events);
    EXPECT_EQ(data, QByteArray("AB"));
    EXPECT_TRUE(events.isEmpty());
}

TEST(TelnetEncodingTest, EscapesEveryIacAndNothingElse)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"", ""},
        {"02 41 03", "02 41 03"},
        {"FF", "FF FF"},
        {"FF FF", "FF FF FF FF"},
        {"02 FF 00 FE FF 03", "02 FF FF 00 FE FF FF 03"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Escaped(Bytes(c.in)), Bytes(c.out)) << c.in;

    // Every byte value survives the trip through escaping and decoding.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 byte values, 0xFF included, come back unchanged after escaping and decoding.
    EXPECT_EQ(Decode({Escaped(all)}).data, all);
}

TEST(TelnetEncodingTest, CommandsAndSubnegotiationsAreFramed)
{
    EXPECT_EQ(Command(kWill, kComPort), Bytes("FF FB 2C"));
    EXPECT_EQ(Command(kDont, kEcho), Bytes("FF FE 01"));
    EXPECT_EQ(Subnegotiation(kComPort, Bytes("01 00 00 25 80")), Bytes("FF FA 2C 01 00 00 25 80 FF F0"));
    // A rate with a 0xFF byte in it is escaped inside the subnegotiation.
    EXPECT_EQ(Subnegotiation(kComPort, Bytes("01 00 01 C2 FF")), Bytes("FF FA 2C 01 00 01 C2 FF FF FF F0"));
}
