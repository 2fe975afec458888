// The client's side of Telnet's COM-port control: what it offers, how it
// answers a server's option talk, what it asks for and what it takes as
// confirmed.
#include "QtPrinters.h"
#include "ReplyBytes.h"
#include "radio/ComPortSession.h"

#include <gtest/gtest.h>

using Setting = ComPortSession::Setting;
using Agreement = ComPortSession::Agreement;

namespace {
// What ser2net 4 sends first on a connection to a telnet(rfc2217) port.
const char kSer2netGreeting[] = "FF FB 03 FF FD 03 FF FB 01 FF FE 01 FF FD 00 FF FB 00 FF FD 2C";
// Its answers to the requests for 9600 baud 8N1 without flow control: it
// confirms each, except DTR and RTS on a port without modem lines.
const char kSer2netConfirmations[] =
    "FF FA 2C 65 00 00 25 80 FF F0 FF FA 2C 66 08 FF F0 FF FA 2C 67 01 FF F0 FF FA 2C 68 01 FF F0 FF FA 2C 69 01 FF F0";
} // namespace

TEST(ComPortSessionTest, OffersComPortControlAndBinaryBothWays)
{
    ComPortSession session;
    EXPECT_EQ(session.Start(), Bytes("FF FB 2C FF FB 00 FF FB 03 FF FD 00 FF FD 03"));
    EXPECT_EQ(session.ComPort(), Agreement::Pending);
}

TEST(ComPortSessionTest, AnswersEachOptionOnceAndNeverLetsTheServerEcho)
{
    const struct {
        const char *what;
        const char *server; // what the server sends after our offers
        const char *answer;
        Agreement comPort;
        bool binaryRefused;
    } cases[] = {
        {"ser2net's greeting: only its echo offer is declined", kSer2netGreeting, "FF FE 01", Agreement::Agreed,
         false},
        {"echo asked of us", "FF FD 01", "FF FC 01", Agreement::Pending, false},
        {"an option we do not know, offered and asked", "FF FB 18 FF FD 18", "FF FE 18 FF FC 18", Agreement::Pending,
         false},
        {"a repeated request gets no second answer", "FF FD 2C FF FD 2C FF FB 03 FF FB 03", "", Agreement::Agreed, false},
        {"COM-port control refused", "FF FE 2C", "", Agreement::Refused, false},
        {"binary refused for what the server sends", "FF FC 00", "", Agreement::Pending, true},
        {"binary refused for what we send", "FF FE 00", "", Agreement::Pending, true},
        {"an agreed option taken back is acknowledged", "FF FD 03 FF FE 03", "FF FC 03", Agreement::Pending, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ComPortSession session;
        session.Start();
        QByteArray data;
        EXPECT_EQ(session.Receive(Bytes(c.server), data), Bytes(c.answer));
        EXPECT_TRUE(data.isEmpty());
        EXPECT_EQ(session.ComPort(), c.comPort);
        EXPECT_EQ(session.BinaryRefused(), c.binaryRefused);
    }
}

TEST(ComPortSessionTest, AsksForTheRateAndTheLineTheRadioNeeds)
{
    ComPortSession session;
    session.Start();
    EXPECT_EQ(session.LineRequests(9600),
              Bytes("FF FA 2C 01 00 00 25 80 FF F0"  // 9600 baud
                    "FF FA 2C 02 08 FF F0"           // 8 data bits
                    "FF FA 2C 03 01 FF F0"           // no parity
                    "FF FA 2C 04 01 FF F0"           // 1 stop bit
                    "FF FA 2C 05 01 FF F0"           // no flow control
                    "FF FA 2C 05 08 FF F0"           // DTR on
                    "FF FA 2C 05 0B FF F0"           // RTS on
                    "FF FA 2C 01 00 00 00 00 FF F0")); // which rate is set?
    EXPECT_EQ(session.Requested(Setting::Baud), 9600u);
    EXPECT_EQ(session.Requested(Setting::Rts), 11u);
}

TEST(ComPortSessionTest, TakesTheServersConfirmationsOutOfTheData)
{
    ComPortSession session;
    session.Start();
    session.LineRequests(9600);
    QByteArray data;
    // A modem-state notice and radio bytes come between the confirmations.
    const QByteArray stream = Bytes("02 41") + Bytes(kSer2netConfirmations).insert(10, Bytes("FF FA 2C 6B 30 FF F0 03"));
    EXPECT_TRUE(session.Receive(stream, data).isEmpty());
    EXPECT_EQ(data, Bytes("02 41 03"));
    EXPECT_EQ(session.Confirmed(Setting::Baud), std::optional<quint32>(9600));
    EXPECT_EQ(session.Confirmed(Setting::DataSize), std::optional<quint32>(8));
    EXPECT_EQ(session.Confirmed(Setting::Parity), std::optional<quint32>(1));
    EXPECT_EQ(session.Confirmed(Setting::StopSize), std::optional<quint32>(1));
    EXPECT_EQ(session.Confirmed(Setting::FlowControl), std::optional<quint32>(1));
    EXPECT_FALSE(session.Confirmed(Setting::Dtr).has_value());
    EXPECT_FALSE(session.Confirmed(Setting::Rts).has_value());

    // The modem lines' confirmations are told apart by their values.
    EXPECT_TRUE(session.Receive(Bytes("FF FA 2C 69 08 FF F0 FF FA 2C 69 0C FF F0"), data).isEmpty());
    EXPECT_EQ(session.Confirmed(Setting::Dtr), std::optional<quint32>(8));
    EXPECT_EQ(session.Confirmed(Setting::Rts), std::optional<quint32>(12)); // RTS off
    EXPECT_EQ(session.Confirmed(Setting::FlowControl), std::optional<quint32>(1));

    // New requests forget the old answers.
    session.LineRequests(115200);
    EXPECT_FALSE(session.Confirmed(Setting::Baud).has_value());
    EXPECT_FALSE(session.Confirmed(Setting::Dtr).has_value());
}

TEST(ComPortSessionTest, TheAnswerToTheLastQuestionSettlesTheLine)
{
    ComPortSession session;
    session.Start();
    session.LineRequests(9600);
    QByteArray data;
    session.Receive(Bytes(kSer2netConfirmations), data);
    EXPECT_FALSE(session.LineSettled());
    // The rate as set now: it confirms nothing new and changes nothing.
    session.Receive(Bytes("FF FA 2C 65 00 00 4B 00 FF F0"), data);
    EXPECT_TRUE(session.LineSettled());
    EXPECT_EQ(session.Confirmed(Setting::Baud), std::optional<quint32>(9600));
    EXPECT_FALSE(session.Confirmed(Setting::Dtr).has_value());

    session.LineRequests(9600);
    EXPECT_FALSE(session.LineSettled());
}

TEST(ComPortSessionTest, AShortRateConfirmationConfirmsNothing)
{
    ComPortSession session;
    session.Start();
    session.LineRequests(9600);
    QByteArray data;
    session.Receive(Bytes("FF FA 2C 65 25 80 FF F0"), data);
    EXPECT_FALSE(session.Confirmed(Setting::Baud).has_value());
}
