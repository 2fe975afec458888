/*
 * Tests TavoRadio's port handling against a RadioHarness whose fake port records the device and
 * rate it was opened with, the number of opens, each read size, and any injected open failure or
 * disappearance. Ports come either from list texts ("COM n" plus a rate) or from server addresses,
 * and the tests check the numbers parsed from them and the opening, closing and vanishing lines
 * logged. Bad input must raise VexrError before anything is logged or opened. Open failures must
 * raise VexrError with a message naming the port or server. Incoming bytes are read in blocks and
 * appended to the receive buffer.
 */
#include "RadioHarness.h"
#include "SeparatorParam.h"
#include "radio/ComPorts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// Runs once for each separator that INSTANTIATE_SEPARATOR_TESTS supplies; L adapts the grouped
// rate text to it.
class ComOpenFormats : public SeparatorTest {};
INSTANTIATE_SEPARATOR_TESTS(ComOpenFormats);
} // namespace

TEST_P(ComOpenFormats, OpeningLineGroupsTheRate)
{
    RadioHarness h;
    // The list text has a space ("COM 3"), but the log, the device and ComNumber all use the plain
    // number.
    EXPECT_TRUE(h.radio->Open(QStringLiteral("COM 3"), QStringLiteral("115200")));
    EXPECT_EQ(h.log, QStringList{QStringLiteral("\r\n>Opening COM3 at ") + L("115,200")
                                 + QStringLiteral(" baud; DataBits: 8; StopBits: 1; Parity: None")});
    EXPECT_TRUE(h.radio->IsOpen());
    EXPECT_EQ(h.port->openedDevice, ComPortDevice(3));
    EXPECT_EQ(h.port->openedBaud, 115200);
    EXPECT_EQ(h.radio->ComNumber(), 3);
    EXPECT_EQ(h.radio->Baud(), 115200);
}

TEST(ComOpen, PortAndRateComeFromTheListTexts)
{
    struct Case {
        const char *port;
        const char *baud;
        int n;
        qint32 rate;
    } cases[] = {
        {"COM 12", "9600", 12, 9600},
        {"", "", 1, 9600},           // no selection in either list
        {"COM", "57600", 1, 57600},  // no digits
        {"C1O2M", "19200", 12, 19200},
        {"COM 65535", "38400", 65535, 38400},
    };
    for (const Case &c : cases) {
        RadioHarness h;
        h.radio->Open(QString::fromLatin1(c.port), QString::fromLatin1(c.baud));
        EXPECT_EQ(h.radio->ComNumber(), c.n) << c.port;
        EXPECT_EQ(h.port->openedBaud, c.rate) << c.port;
        EXPECT_TRUE(h.log.value(0).startsWith(QStringLiteral("\r\n>Opening COM%1 at ").arg(c.n))) << c.port;
    }
}

TEST(ComOpen, AnOpenPortIsClosedAndLoggedFirst)
{
    RadioHarness h;
    h.radio->Open(QStringLiteral("COM 3"), QStringLiteral("9600"));
    h.log.clear();
    // Reopening closes the open port first, so its closed line comes before the new opening line.
    EXPECT_TRUE(h.radio->Open(QStringLiteral("COM 4"), QStringLiteral("115200")));
    ASSERT_EQ(h.log.size(), 2);
    EXPECT_EQ(h.log[0], QStringLiteral("\r\n> COM3 closed."));
    EXPECT_TRUE(h.log[1].startsWith(QStringLiteral("\r\n>Opening COM4 at 115,200 baud")));
    EXPECT_EQ(h.port->openCount, 2);
}

TEST(ComClose, LogsOnlyWhenThePortWasOpen)
{
    RadioHarness h;
    // Closing a port that was never opened logs nothing.
    h.radio->Close();
    EXPECT_TRUE(h.log.isEmpty());
    h.Open();
    h.radio->Close();
    // The second Close finds the port already closed and adds no line.
    h.radio->Close();
    EXPECT_EQ(h.log, QStringList{QStringLiteral("\r\n> COM1 closed.")});
    EXPECT_FALSE(h.radio->IsOpen());
}

TEST(ComOpen, APortNumberBeyond16BitsIsRaisedBeforeAnythingHappens)
{
    RadioHarness h;
    // 65536 is one past the 16-bit limit; the error comes before any log line or open attempt.
    EXPECT_THROW(h.radio->Open(QStringLiteral("COM 65536"), QStringLiteral("9600")), VexrError);
    EXPECT_TRUE(h.log.isEmpty());
    EXPECT_EQ(h.port->openCount, 0);
}

TEST(ComOpen, AFailedOpenIsRaisedWithCauseAndFix)
{
    RadioHarness h;
    h.port->FailNextOpen(OpenFailure::PermissionDenied, QStringLiteral("Permission denied"));
    try {
        h.radio->Open(QStringLiteral("COM 34"), QStringLiteral("9600"));
        FAIL() << "no error raised";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("COM34"))) << e.Message().toStdString();
        // A permission failure names the port and points to the dialout group.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("dialout"))) << e.Message().toStdString();
    }
    // The opening line comes before the attempt.
    ASSERT_EQ(h.log.size(), 1);
    EXPECT_TRUE(h.log[0].startsWith(QStringLiteral("\r\n>Opening COM34")));
    EXPECT_FALSE(h.radio->IsOpen());
}

TEST(ComOpen, AnOpenThatLeavesThePortClosedIsLogged)
{
    RadioHarness h;
    h.port->StayClosedOnNextOpen();
    // An open that reports no error but leaves the port closed returns false and logs a second
    // line.
    EXPECT_FALSE(h.radio->Open(QStringLiteral("COM 2"), QStringLiteral("9600")));
    ASSERT_EQ(h.log.size(), 2);
    EXPECT_EQ(h.log[1], QStringLiteral("Unable to open selected COM port!"));
}

TEST(ComTriggerAvail, TakesLargeCountsInBlocksOf4096)
{
    RadioHarness h;
    h.Open();
    QByteArray bytes(5000, '\0');
    // A pattern that differs at each offset, so any reordering or loss between blocks shows up.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    h.port->Deliver(bytes);
    // 5000 bytes come in as one full 4096-byte block and a 904-byte remainder.
    EXPECT_EQ(h.port->readSizes, (QList<qint64>{4096, 904}));
    EXPECT_EQ(h.radio->ReceivedBytes(), bytes);

    // Later bytes go behind the earlier ones, and nothing is logged.
    h.port->Deliver(QByteArray("\x00\x02", 2));
    EXPECT_EQ(h.radio->ReceivedBytes().size(), 5002);
    EXPECT_EQ(h.radio->ReceivedBytes().right(2), QByteArray("\x00\x02", 2));
    EXPECT_TRUE(h.log.isEmpty());
}

TEST(ComTriggerAvail, StopsWhenThePortHasFewerBytesThanAnnounced)
{
    RadioHarness h;
    h.Open();
    h.port->Deliver(QByteArray(10, 'a'));
    h.radio->DropReceivedBytes();
    h.port->readSizes.clear();
    // Announces 100 bytes on an empty port; the single read yields nothing, and the loop stops
    // instead of waiting for more.
    h.radio->TakeAvailableBytes(h.radio->Port(), 100);
    EXPECT_TRUE(h.radio->ReceivedBytes().isEmpty());
    EXPECT_EQ(h.port->readSizes, QList<qint64>{0});
}

TEST(PortVanishing, IsLoggedAndLeavesThePortClosed)
{
    RadioHarness h;
    h.radio->Open(QStringLiteral("COM 7"), QStringLiteral("9600"));
    h.log.clear();
    // The disappearance is posted to the event loop, so processEvents is needed to deliver it.
    h.port->VanishLater(0, QStringLiteral("adapter unplugged"));
    QCoreApplication::processEvents();
    EXPECT_EQ(h.log, QStringList{QStringLiteral("\r\n> COM7 vanished while open (adapter unplugged); the port is closed.")});
    EXPECT_FALSE(h.radio->IsOpen());
    h.radio->Close();
    // Close after a disappearance adds no second closed line.
    EXPECT_EQ(h.log.size(), 1);
}

TEST(ServerOpen, AServersAddressOpensByItsTextAndNamesThePortInTheLog)
{
    const struct {
        const char *text;
        const char *logName;
        const char *rawTcpLine; // empty: none
    } cases[] = {
        {"rfc2217://mast-3:4001", "rfc2217://mast-3:4001", ""},
        {" TCP://10.1.2.3:4002 ", "tcp://10.1.2.3:4002",
         "tcp://10.1.2.3:4002 is raw TCP: the server's own line rate applies."},
        {"rfc2217://[fd00::7]:4001", "rfc2217://[fd00::7]:4001", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        RadioHarness h;
        const QString name = QString::fromLatin1(c.logName);
        EXPECT_TRUE(h.radio->Open(QString::fromLatin1(c.text), QStringLiteral("9600")));
        QStringList expected{QStringLiteral("\r\n>Opening %1 at 9,600 baud; DataBits: 8; StopBits: 1; Parity: None")
                                 .arg(name)};
        if (*c.rawTcpLine != '\0')
            expected << QString::fromLatin1(c.rawTcpLine);
        EXPECT_EQ(h.log, expected);
        // The port gets the address as its device; no number stands for it.
        EXPECT_EQ(h.port->openedDevice, name);
        EXPECT_EQ(h.port->openedBaud, 9600);
        // Parse with 0 as the second argument must yield the same address the radio kept.
        EXPECT_EQ(h.radio->Address(), PortAddress::Parse(name, 0));
        EXPECT_EQ(h.radio->Device(), name);
        // A server address has no COM number, so ComNumber reads 0.
        EXPECT_EQ(h.radio->ComNumber(), 0);

        h.log.clear();
        h.radio->Close();
        EXPECT_EQ(h.log, QStringList{QStringLiteral("\r\n> %1 closed.").arg(name)});
    }
}

TEST(ServerOpen, AMistypedServerAddressIsRaisedBeforeAnythingHappens)
{
    RadioHarness h;
    try {
        // The address has no port, so it is rejected before any open or log line.
        h.radio->Open(QStringLiteral("rfc2217://mast-3"), QStringLiteral("9600"));
        FAIL() << "no error raised";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("\"rfc2217://mast-3\" is neither"))) << e.Message().toStdString();
    }
    EXPECT_EQ(h.port->openCount, 0);
    EXPECT_TRUE(h.log.isEmpty());
}

TEST(ServerOpen, AFailedOpenReadsInTheServersWords)
{
    const struct {
        OpenFailure failure;
        const char *detail;
        const char *text;
    } cases[] = {
        {OpenFailure::Unreachable, "connection refused", "Cannot reach [fd00::7]:4001: connection refused."},
        {OpenFailure::Unreachable, "host not found", "Cannot reach [fd00::7]:4001: host not found."},
        {OpenFailure::RateRefused, "no confirmation", "rfc2217://[fd00::7]:4001 did not accept 57600 baud."},
        {OpenFailure::NoNegotiation, "no answer to the COM-port negotiation",
         "rfc2217://[fd00::7]:4001 did not answer the RFC 2217 negotiation; for a raw TCP server use "
         "tcp://[fd00::7]:4001."},
        {OpenFailure::LineSettings, "it set 7 data bits",
         "rfc2217://[fd00::7]:4001 did not accept the line the radio needs (8 data bits, no parity, 1 stop bit, no "
         "flow control): it set 7 data bits."},
        {OpenFailure::Other, "the server closed the connection",
         "Cannot open rfc2217://[fd00::7]:4001: the server closed the connection."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        RadioHarness h;
        h.port->FailNextOpen(c.failure, QString::fromLatin1(c.detail));
        try {
            // Opens through the PortAddress overload with a numeric rate, skipping the list-text
            // parsing.
            h.radio->Open(PortAddress::Network(PortAddress::Kind::Rfc2217, QStringLiteral("fd00::7"), 4001), 57600);
            ADD_FAILURE() << "no error raised";
        } catch (const VexrError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.text));
        }
        EXPECT_FALSE(h.radio->IsOpen());
    }
}

TEST(ServerOpen, AServerGoneWhileOpenIsLoggedByItsAddress)
{
    RadioHarness h;
    h.radio->Open(QStringLiteral("tcp://mast-3:4001"), QStringLiteral("9600"));
    h.log.clear();
    h.port->VanishLater(0, QStringLiteral("the server closed the connection"));
    QCoreApplication::processEvents();
    EXPECT_EQ(h.log, QStringList{QStringLiteral("\r\n> tcp://mast-3:4001 vanished while open (the server closed the "
                                                "connection); the port is closed.")});
    // PortVanished stays true after the disappearance, separate from the logged line.
    EXPECT_TRUE(h.radio->PortVanished());
}
