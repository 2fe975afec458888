// The radio on a serial server over a real loopback connection: the line set
// through COM-port control, bytes escaped on their way out and cleaned of
// Telnet on their way in, and each way a server can fail.
#include "FakeComPortServer.h"
#include "QtPrinters.h"
#include "ReplyBytes.h"
#include "TempConfigHome.h"
#include "radio/AnyPort.h"
#include "radio/NetworkSerialPort.h"
#include "radio/TavoRadio.h"
#include "util/LogSink.h"
#include "util/Waits.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs the event loop until `done` or `seconds` are up.
bool Until(const std::function<bool()> &done, double seconds = 3.0)
{
    // Each 5 ms wait keeps the event loop running, and `done` is checked once more at the end, so
    // a condition met at the deadline still counts.
    const TimeStamp start = Now();
    while (!done() && SecondsSince(start) < seconds)
        WaitSeconds(0.005);
    return done();
}

// A loopback port that nobody listens on.
quint16 FreePort()
{
    // Port 0 lets the system pick a free port; the probe closes it on return, so nothing listens
    // there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class NetworkPortTest : public ::testing::Test {
protected:
    // Log lines land in `log`; the handler captures this, so TearDown removes it.
    void SetUp() override { SetLogHandler([this](const QString &s) { log << s; }); }
    void TearDown() override
    {
        // The radio goes first, while the handler is still set, so lines logged as it closes still
        // reach `log`.
        radio.reset();
        SetLogHandler({});
    }

    // Opens `address`; the error's text when it raised, empty otherwise.
    QString Open(const QString &address, qint32 baud = 9600)
    {
        // Only VexrError is caught; its message becomes the result.
        try {
            radio->Open(PortAddress::Parse(address, 65535), baud);
        } catch (const VexrError &e) {
            return e.Message();
        }
        return QString();
    }

    // QStringList::filter keeps the lines containing `part`, matching case.
    QStringList Lines(const QString &part) const { return log.filter(part); }

    TempConfigHome home;
    QStringList log;
    // The radio talks through AnyPort, so the address given to Open decides between a network
    // server and a local serial port.
    std::unique_ptr<TavoRadio> radio = std::make_unique<TavoRadio>(std::make_unique<AnyPort>());
};

} // namespace

TEST_F(NetworkPortTest, SetsTheLineAndCarriesEveryByteValueBothWays)
{
    FakeComPortServer server({});
    ASSERT_EQ(Open(server.Address(), 9600), QString());
    EXPECT_TRUE(radio->IsOpen());
    // The server records each COM-port control request; all eight must arrive in exactly this
    // order.
    EXPECT_EQ(server.comPortRequests,
              (QList<QByteArray>{Bytes("01 00 00 25 80"), Bytes("02 08"), Bytes("03 01"), Bytes("04 01"),
                                 Bytes("05 01"), Bytes("05 08"), Bytes("05 0B"), Bytes("01 00 00 00 00")}));
    // No "did not" line means the server confirmed every setting.
    EXPECT_TRUE(Lines(QStringLiteral("did not")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();

    // Out: a 0xFF byte of the frame travels doubled.
    radio->Port().Write(Bytes("02 FF 41 FF 03"));
    // `data` holds what the server took after unescaping, `raw` what crossed the wire.
    ASSERT_TRUE(Until([&] { return server.data.size() >= 5; }));
    EXPECT_EQ(server.data, Bytes("02 FF 41 FF 03"));
    EXPECT_TRUE(server.raw.endsWith(Bytes("02 FF FF 41 FF FF 03")));

    // In: escaped bytes, a notice and an option request between them, cut
    // into pieces anywhere.
    const QList<QByteArray> pieces{Bytes("02 52 FF"), Bytes("FF 01 FF FA 2C"), Bytes("6B 30 FF F0 7A FF"),
                                   Bytes("FD 03 FF FF"), Bytes("03")};
    for (const QByteArray &piece : pieces) {
        // The 20 ms pause makes each piece arrive on its own, so the cleaning of incoming bytes
        // must carry its state across reads.
        server.Send(piece);
        WaitSeconds(0.02);
    }
    ASSERT_TRUE(Until([&] { return radio->ReceivedBytes().size() >= 7; }));
    // A further 50 ms lets any byte that should have been removed show up before the comparison.
    WaitSeconds(0.05);
    // Only the frame bytes remain, each doubled 0xFF reduced to one.
    EXPECT_EQ(radio->ReceivedBytes(), Bytes("02 52 FF 01 7A FF 03"));
}

TEST_F(NetworkPortTest, LineSettingsNeverConfirmedCostALineInTheLogAndNoWait)
{
    const struct {
        const char *what;
        bool confirmLine;
        bool answerRateQuestion;
        const char *unconfirmed;
        double atLeast;
        double below;
    } cases[] = {
        // ser2net on a port without modem lines: its answer to the rate
        // question after the requests says that no more will come.
        {"no modem lines", true, true, "DTR and RTS", 0, NetworkSerialPort::kLineGraceSeconds},
        {"confirms the rate only", false, true, "8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS", 0,
         NetworkSerialPort::kLineGraceSeconds},
        // A server that answers no question is given a moment.
        {"no answer to the question", true, false, "DTR and RTS", NetworkSerialPort::kLineGraceSeconds, 1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        FakeComPortServer::Behaviour b;
        b.confirmModemLines = false;
        b.confirmLine = c.confirmLine;
        b.answerRateQuestion = c.answerRateQuestion;
        FakeComPortServer server(b);
        // Each case opens on a fresh server; the clock brackets Open alone.
        const TimeStamp start = Now();
        ASSERT_EQ(Open(server.Address(), 115200), QString());
        const double took = SecondsSince(start);
        // When the server answers the rate question the open goes on at once; without that answer
        // it waits out the grace period, yet must end within 1 s.
        EXPECT_GE(took, c.atLeast);
        EXPECT_LT(took, c.below);
        // Exactly one line names what went unconfirmed, and the open still succeeds.
        EXPECT_EQ(Lines(QStringLiteral("did not confirm")),
                  QStringList{QStringLiteral("> %1 did not confirm %2; going on.").arg(server.Address(),
                                                                                        QString::fromLatin1(c.unconfirmed))});
        EXPECT_TRUE(radio->IsOpen());
    }
}

TEST_F(NetworkPortTest, ARateTheServerDoesNotConfirmIsAnError)
{
    const struct {
        const char *what;
        bool refuseComPort;
        FakeComPortServer::Rate rate;
        const char *logged;
        double atLeast; // seconds the open waits for the answer
    } cases[] = {
        {"no confirmation", false, FakeComPortServer::Rate::Ignore, "did not confirm 9600 baud within 3 s.", 3.0},
        {"another rate set", false, FakeComPortServer::Rate::ConfirmOther, "set 4800 baud when asked for 9600.", 0},
        {"no COM-port control", true, FakeComPortServer::Rate::Confirm,
         "refused COM-port control (RFC 2217); it may serve raw TCP or plain Telnet only.", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        FakeComPortServer::Behaviour b;
        b.refuseComPort = c.refuseComPort;
        b.rate = c.rate;
        FakeComPortServer server(b);
        const TimeStamp start = Now();
        // All three causes give the same error text; only the log line tells them apart.
        EXPECT_EQ(Open(server.Address(), 9600), QStringLiteral("%1 did not accept 9600 baud.").arg(server.Address()));
        // Only the unconfirmed rate waits for its 3 s limit; the others fail at once, and each
        // must end within a second of its expected wait.
        EXPECT_GE(SecondsSince(start), c.atLeast);
        EXPECT_LT(SecondsSince(start), c.atLeast + 1.0);
        EXPECT_EQ(Lines(QString::fromLatin1(c.logged)).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(radio->IsOpen());
    }
}

TEST_F(NetworkPortTest, ALineOtherThan8N1IsAnError)
{
    FakeComPortServer::Behaviour b;
    b.dataSize = 7;
    FakeComPortServer server(b);
    // The error names both the line the radio needs and the setting the server chose.
    EXPECT_EQ(Open(server.Address(), 9600),
              QStringLiteral("%1 did not accept the line the radio needs (8 data bits, no parity, 1 stop bit, no flow "
                             "control): it set 7 data bits.")
                  .arg(server.Address()));
    EXPECT_FALSE(radio->IsOpen());
}

TEST_F(NetworkPortTest, AServerThatCannotBeReachedIsNamedWithTheReason)
{
    // Nobody listens on this port, so every connection to it is refused.
    const quint16 nobody = FreePort();
    const struct {
        QString address;
        QString text;
    } cases[] = {
        {QStringLiteral("rfc2217://127.0.0.1:%1").arg(nobody),
         QStringLiteral("Cannot reach 127.0.0.1:%1: connection refused.").arg(nobody)},
        {QStringLiteral("tcp://127.0.0.1:%1").arg(nobody),
         QStringLiteral("Cannot reach 127.0.0.1:%1: connection refused.").arg(nobody)},
        {QStringLiteral("rfc2217://[::1]:%1").arg(nobody),
         QStringLiteral("Cannot reach [::1]:%1: connection refused.").arg(nobody)},
        {QStringLiteral("tcp://no-such-host.invalid:4001"),
         QStringLiteral("Cannot reach no-such-host.invalid:4001: host not found.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        log.clear();
        // Both schemes give the same text for a refused connection; an IPv6 host keeps its
        // brackets, and a name under the reserved .invalid domain cannot resolve.
        EXPECT_EQ(Open(c.address), c.text);
        EXPECT_FALSE(radio->IsOpen());
        // The attempt itself is in the log, named by the address.
        EXPECT_EQ(Lines(QStringLiteral(">Opening ")).size(), 1);
        // The attempt is the first log line: it starts with CR LF and gives the default 9600 baud
        // with a thousands separator.
        EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("\r\n>Opening %1 at 9,600 baud").arg(c.address)));
    }
}

TEST_F(NetworkPortTest, AConnectionTheServerDropsIsAVanishedPort)
{
    // Runs once over Telnet with COM-port control and once over raw TCP.
    for (const bool telnet : {true, false}) {
        SCOPED_TRACE(telnet ? "rfc2217" : "tcp");
        log.clear();
        FakeComPortServer::Behaviour b;
        b.telnet = telnet;
        FakeComPortServer server(b);
        ASSERT_EQ(Open(server.Address()), QString());
        // The spy is attached after the open, so it counts only losses from Drop.
        QSignalSpy lost(radio.get(), &TavoRadio::LinkLost);
        server.Drop();
        // LinkLost arrives through the event loop, so the test polls for it.
        ASSERT_TRUE(Until([&] { return !lost.isEmpty(); }));
        EXPECT_TRUE(radio->PortVanished());
        EXPECT_FALSE(radio->IsOpen());
        EXPECT_EQ(Lines(QStringLiteral("vanished")),
                  QStringList{QStringLiteral("\r\n> %1 vanished while open (the server closed the connection); the "
                                             "port is closed.")
                                  .arg(server.Address())});
        // Sending on it now is refused instead of lost silently.
        EXPECT_THROW(radio->Port().Write(Bytes("02 03")), VexrError);
        // Waiting 50 ms more lets a repeated LinkLost show before the count is checked.
        WaitSeconds(0.05);
        EXPECT_EQ(lost.size(), 1);
    }
}

TEST_F(NetworkPortTest, RawTcpPassesEveryByteUnchangedAndSaysSo)
{
    FakeComPortServer::Behaviour b;
    b.telnet = false;
    FakeComPortServer server(b);
    // 19200 is asked for, but raw TCP negotiates nothing and logs that the server's rate applies.
    ASSERT_EQ(Open(server.Address(), 19200), QString());
    EXPECT_EQ(Lines(QStringLiteral("raw TCP")),
              QStringList{QStringLiteral("%1 is raw TCP: the server's own line rate applies.").arg(server.Address())});

    radio->Port().Write(Bytes("02 FF FB 2C 03"));
    ASSERT_TRUE(Until([&] { return server.raw.size() >= 5; }));
    EXPECT_EQ(server.raw, Bytes("02 FF FB 2C 03")); // nothing negotiated, nothing doubled

    // Incoming 0xFF pairs stay doubled too; raw TCP removes nothing.
    server.Send(Bytes("02 FF FF FA 2C 03"));
    ASSERT_TRUE(Until([&] { return radio->ReceivedBytes().size() >= 6; }));
    EXPECT_EQ(radio->ReceivedBytes(), Bytes("02 FF FF FA 2C 03"));
}

TEST_F(NetworkPortTest, OneRadioMovesBetweenServersAndPortsByAddress)
{
    FakeComPortServer first({});
    FakeComPortServer::Behaviour raw;
    raw.telnet = false;
    FakeComPortServer second(raw);
    ASSERT_EQ(Open(first.Address()), QString());
    // Open on an open radio closes the earlier connection first.
    ASSERT_EQ(Open(second.Address()), QString());
    // The first connection was ended by the second open.
    EXPECT_EQ(Lines(QStringLiteral(" closed.")), QStringList{QStringLiteral("\r\n> %1 closed.").arg(first.Address())});
    radio->Port().Write("x");
    // The byte reaches only the second server.
    ASSERT_TRUE(Until([&] { return second.raw == "x"; }));
    EXPECT_FALSE(first.data.contains('x'));

    // A numbered port goes to the local serial port: here one with no device.
    log.clear();
    // The blank in "COM 250" is dropped, as the error names COM250; the open fails, yet the second
    // server's connection is closed first.
    const QString error = Open(QStringLiteral("COM 250"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open COM250"))) << error.toStdString();
    EXPECT_EQ(Lines(QStringLiteral(" closed.")), QStringList{QStringLiteral("\r\n> %1 closed.").arg(second.Address())});
}

TEST_F(NetworkPortTest, WhatAServerSaysAsItHangsUpIsPassedOn)
{
    // ser2net's words when the device behind the port cannot be opened.
    const QByteArray said = "Device open failure: Value or file not found\r\n";
    FakeComPortServer::Behaviour telnet;
    // The server hangs up while the open is still under way, so the open fails and quotes the
    // server's words without their trailing CR LF.
    telnet.sayAndHangUp = Bytes("FF FB 03 FF FD 2C") + said;
    FakeComPortServer first(telnet);
    EXPECT_EQ(Open(first.Address()), QStringLiteral("Cannot open %1: the server closed the connection: \"Device open "
                                                    "failure: Value or file not found\".")
                                         .arg(first.Address()));
    EXPECT_FALSE(radio->IsOpen());

    // Over raw TCP the connection itself was accepted: the port goes away
    // as soon as the server hangs up, with the server's words.
    FakeComPortServer::Behaviour raw;
    raw.telnet = false;
    raw.sayAndHangUp = said;
    FakeComPortServer second(raw);
    ASSERT_EQ(Open(second.Address()), QString());
    // Here the open succeeds, and the vanishing follows later through the event loop.
    ASSERT_TRUE(Until([&] { return radio->PortVanished(); }));
    EXPECT_EQ(Lines(QStringLiteral("vanished")),
              QStringList{QStringLiteral("\r\n> %1 vanished while open (the server closed the connection: \"Device "
                                         "open failure: Value or file not found\"); the port is closed.")
                              .arg(second.Address())});
}
