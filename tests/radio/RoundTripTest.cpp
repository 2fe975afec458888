// A serial server's link adds its round trip to every reply: the wake-up
// measures it, and every later wait of that open allows for it.
#include "RegisterReads.h"
#include "RadioHarness.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
const PortAddress kServer = PortAddress::Network(PortAddress::Kind::Rfc2217, QStringLiteral("mast-3"), 4001);

// Wakes the radio with every answer `delayMs` late.
bool WakeWithDelay(RadioHarness &h, int delayMs)
{
    h.port->QueueReply(Ack('x'), delayMs);
    h.port->QueueReply(Ack('c'), delayMs);
    h.port->QueueReply(Ack('a'), delayMs);
    QByteArray R;
    return h.radio->Wake(R);
}
} // namespace

TEST(RoundTripTest, TheWakeUpMeasuresItAndLaterRepliesMayTakeThatMuchLonger)
{
    // A link that delays every answer by 0.3 s, and a reply that takes
    // 0.65 s: later than the half second any reply may take on a cable,
    // within that and the link's round trip.
    const struct {
        const char *what;
        PortAddress address;
        bool replyTaken;
    } cases[] = {
        {"serial server", kServer, true},
        {"local port", PortAddress::Com(4), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RadioHarness h;
        ASSERT_TRUE(h.radio->Open(c.address, 115200));
        ASSERT_TRUE(WakeWithDelay(h, 300));
        if (c.address.IsNetwork()) {
            EXPECT_NEAR(h.radio->RoundTrip(), 0.3, 0.1);
            static const QRegularExpression line(
                QStringLiteral("^> Round trip to rfc2217://mast-3:4001: 0\\.[34][0-9]{2} s, added to every reply time\\.$"));
            EXPECT_EQ(h.log.filter(line).size(), 1) << h.log.join(QStringLiteral("\n")).toStdString();
        } else {
            EXPECT_EQ(h.radio->RoundTrip(), 0.0);
            EXPECT_TRUE(h.log.filter(QStringLiteral("Round trip")).isEmpty());
        }

        h.port->QueueReply(ReadReply('h', Bytes("03")), 650);
        int protocol = -1;
        EXPECT_EQ(ReadNumber(*h.radio, RegisterId::Protocol, protocol), c.replyTaken);
        EXPECT_EQ(protocol, c.replyTaken ? 3 : -1);
    }
}

TEST(RoundTripTest, TheReplyTimeCarriesItUntilThePortIsOpenedAgain)
{
    RadioHarness h;
    ASSERT_TRUE(h.radio->Open(kServer, 9600));
    const double before = h.radio->ReplyTime(9, 6);
    ASSERT_TRUE(WakeWithDelay(h, 200));
    const double measured = h.radio->RoundTrip();
    // The wake-up frame's time on the cable at 9600 baud is the radio's, not
    // the link's.
    EXPECT_GT(measured, 0.15);
    EXPECT_LT(measured, 0.3);
    EXPECT_DOUBLE_EQ(h.radio->ReplyTime(9, 6), before + measured);

    ASSERT_TRUE(h.radio->Open(kServer, 9600));
    EXPECT_EQ(h.radio->RoundTrip(), 0.0);
    EXPECT_DOUBLE_EQ(h.radio->ReplyTime(9, 6), before);
}

TEST(RoundTripTest, AWakeUpWithoutAnAnswerMeasuresNothing)
{
    RadioHarness h;
    ASSERT_TRUE(h.radio->Open(kServer, 115200));
    QByteArray R;
    EXPECT_FALSE(h.radio->Wake(R));
    EXPECT_EQ(h.radio->RoundTrip(), 0.0);
}
