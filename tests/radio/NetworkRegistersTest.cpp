/*
 * Runs the network register reads and writes of the radio against a RadioHarness, whose scripted
 * port answers each request with the reply frame queued for it. Each read queues a ReadReply for a
 * register letter, calls ReadNumber or ReadText, and checks both the value handed back and the
 * last line the operation logged. Writes are listed as AcknowledgedWrite cases and passed one by
 * one to ExpectAcknowledgedWrite, which compares the frame sent and the logged line with the case.
 * The password tests check that the value reaches the caller or the wire unchanged while the log
 * shows only stars, even when its reply arrives late and is met by later transactions.
 */
#include "RegisterReads.h"
#include "AcknowledgedWrite.h"
#include "RadioHarness.h"
#include "radio/HexText.h"

#include <gtest/gtest.h>

TEST(NetworkReaders, ServerTypeAndTextsAsTheRadioSendsThem)
{
    {
        // Each read gets a fresh harness in its own scope, so no log line or queued reply of one
        // case can reach the next.
        RadioHarness h;
        h.Open(115200);
        // The reply carries the one byte given in hex; ReadNumber turns it into the integer 7, and
        // the log shows it in decimal.
        h.port->QueueReply(ReadReply('y', Bytes("07")));
        int type = 0;
        // ReadNumber returns true only when a matching reply came back in time, and the value is
        // checked after that.
        EXPECT_TRUE(ReadNumber(*h.radio, RegisterId::ServerType, type));
        EXPECT_EQ(type, 7);
        // Only the last operation line is checked; the line before it announces the request.
        EXPECT_EQ(h.OperationLines().last(), QStringLiteral(" Tavo_GetServerType: '7'"));
    }
    // Pairs each text register with the letter its reply carries and the name its read logs; these
    // read letters are not the letters the writes below put in their frames.
    struct Case {
        char letter;
        RegisterId id;
        QString op;
    } cases[] = {
        {'z', RegisterId::ServerPort, "Tavo_GetServerPort"},
        {'A', RegisterId::ServerAddress, "Tavo_GetServerAddress"},
        {'B', RegisterId::MountPoint, "Tavo_GetServerMountPoint"},
        {'C', RegisterId::NtripUser, "Tavo_GetServerUser"},
        {'E', RegisterId::CellularApn, "Tavo_GetServerAPN"},
        {'F', RegisterId::ClientAgent, "Tavo_GetServerAgent"},
    };
    // Every register is given the same reply text, so the loop checks only that each id is tied to
    // its own letter and log name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.op.toStdString());
        RadioHarness h;
        h.Open(115200);
        h.port->QueueReply(ReadReply(c.letter, "rtk.example.net:2101"));
        QString text;
        EXPECT_TRUE(ReadText(*h.radio, c.id, text));
        EXPECT_EQ(text, QStringLiteral("rtk.example.net:2101"));
        // The logged result puts a space in front of the operation name and quotes the text that
        // was read.
        EXPECT_EQ(h.OperationLines().last(), QStringLiteral(" %1: 'rtk.example.net:2101'").arg(c.op));
    }
}

TEST(NetworkWriters, TextsAreCutToTheirRegisterOnly)
{
    // Fifty 'a' characters followed by ten 'b' characters, so a write cut to 50 characters must
    // keep no 'b' at all.
    const QString address60 = QString(50, QLatin1Char('a')) + QStringLiteral("bbbbbbbbbb");
    // The cases show the longest text each register takes: port 5 ("210101" becomes "21010"),
    // address 50, mount point 20, user 15, APN 15 (sent whole), agent 20 ("NTRIP TavoClient/2.0").
    const AcknowledgedWrite cases[] = {
        {"server type", [](TavoRadio &r) { return r.WriteValue(RegisterId::ServerType, 1); }, "Tavo_SetServerType",
         WriteFrame('y', Bytes("01")), "Set network server type to 1"},
        {"a port of five digits", [](TavoRadio &r) { return r.WriteValue(RegisterId::ServerPort, "21010"); }, "Tavo_SetServerPort",
         WriteFrame('A', "21010"), "Set network server port to 21010"},
        {"a port of six digits", [](TavoRadio &r) { return r.WriteValue(RegisterId::ServerPort, "210101"); }, "Tavo_SetServerPort",
         WriteFrame('A', "21010"), "Set network server port to 21010"},
        {"a 60-character address", [address60](TavoRadio &r) { return r.WriteValue(RegisterId::ServerAddress, address60); },
         "Tavo_SetServerAddress", WriteFrame('B', address60.left(50).toLatin1()),
         "Set network server address to " + address60.left(50)},
        {"mount point", [](TavoRadio &r) { return r.WriteValue(RegisterId::MountPoint, "RTCM3_NEAR_AND_FAR_AWAY"); },
         "Tavo_SetServerMountPoint", WriteFrame('C', "RTCM3_NEAR_AND_FAR_A"),
         "Set network Mountpoint to RTCM3_NEAR_AND_FAR_A"},
        {"user", [](TavoRadio &r) { return r.WriteValue(RegisterId::NtripUser, "surveyor-of-the-land"); }, "Tavo_SetServerUser",
         WriteFrame('D', "surveyor-of-the"), "Set network User to surveyor-of-the"},
        {"a 15-character APN is sent whole", [](TavoRadio &r) { return r.WriteValue(RegisterId::CellularApn, "internet.mobile"); },
         "Tavo_SetServerAPN", WriteFrame('F', "internet.mobile"), "Set network APN to internet.mobile"},
        {"agent", [](TavoRadio &r) { return r.WriteValue(RegisterId::ClientAgent, "NTRIP TavoClient/2.0 long"); },
         "Tavo_SetServerAgent", WriteFrame('G', "NTRIP TavoClient/2.0"), "Set network Client Agent to NTRIP TavoClient/2.0"},
        // An empty text goes out as a write without a value.
        {"an empty agent", [](TavoRadio &r) { return r.WriteValue(RegisterId::ClientAgent, ""); }, "Tavo_SetServerAgent",
         Bytes("02 57 00 02 01 47 5F 03"), "Set network Client Agent to "},
    };
    // Each case runs on its own inside ExpectAcknowledgedWrite.
    for (const AcknowledgedWrite &c : cases)
        ExpectAcknowledgedWrite(c);
}

namespace {
// Neither the text nor its bytes may show anywhere in the log.
void ExpectNowhereInLog(const QStringList &log, const QByteArray &secret)
{
    // Joining the lines with newlines lets a single search cover the whole log.
    const QString all = log.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QLatin1String(secret))) << all.toStdString();
    // The bytes are also searched in the form HexBytes writes them, trimmed so that spaces at the
    // edges do not stop a match.
    EXPECT_FALSE(all.contains(HexBytes(secret).trimmed())) << all.toStdString();
}
} // namespace

TEST(NtripPassword, TheReaderHandsItOverButLogsStars)
{
    RadioHarness h;
    h.Open(115200);
    h.port->QueueReply(ReadReply('D', "s3cretPW"));
    QString password;
    // The caller gets the password in clear; only the log is masked.
    EXPECT_TRUE(ReadText(*h.radio, RegisterId::NtripPassword, password));
    EXPECT_EQ(password, QStringLiteral("s3cretPW"));
    // The operation lines are exactly the request line and a starred result, with no line that
    // quotes the password.
    EXPECT_EQ(h.OperationLines(), (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetServerPassword //"),
                                               QStringLiteral(" Tavo_GetServerPassword: '********'")}));
    // The password's raw bytes also show in the Received line, so this check covers the
    // transaction lines that OperationLines leaves out.
    ExpectNowhereInLog(h.log, "s3cretPW");
    // The rest of the reply still shows: its header up to the length field.
    EXPECT_TRUE(h.log.join(QString()).contains(QStringLiteral("02 52 01 7A 00 0B 44 00  08 ** ** **")));
}

TEST(NtripPassword, TheWriterSendsItInClearButLogsStars)
{
    RadioHarness h;
    h.Open(115200);
    // An acknowledgement is queued so that the write succeeds.
    h.port->QueueReply(Ack('a'));
    // The 17-character text is cut to 10 before it is sent.
    EXPECT_TRUE(h.radio->WriteValue(RegisterId::NtripPassword, "s3cretPW-and-more"));
    // Cut to ten characters, unmasked on the wire.
    EXPECT_EQ(h.Written(), QList<QByteArray>{WriteFrame('E', "s3cretPW-a")});
    // Eight stars here stand for a 10-character password, and eight also stood for the 8-character
    // reply above, so the star count does not give away the length.
    EXPECT_EQ(h.OperationLines().last(), QStringLiteral("Set network Password to ********"));
    ExpectNowhereInLog(h.log, "s3cretPW-a");
    // Both the sent text and its first eight characters are searched, so no part of the password
    // may leak.
    ExpectNowhereInLog(h.log, "s3cretPW");
}

TEST(NtripPassword, ALateReplyIsMaskedWhereverItLands)
{
    RadioHarness h;
    h.Open(115200);
    // The password reply comes after its reply time; later exchanges meet it
    // again: once ahead of another reply (dropped as late), once tossed as
    // stale before a request.
    const QByteArray late = ReadReply('D', "s3cretPW");
    // The delay makes the reply land after the read's reply time, so the read below fails.
    h.port->QueueReply(late, 700);
    QString password;
    EXPECT_FALSE(ReadText(*h.radio, RegisterId::NtripPassword, password));
    // The stale password frame is delivered right ahead of the agent's reply, in one block of
    // bytes.
    h.port->QueueReply(late + ReadReply('F', "agent"));
    QString agent;
    EXPECT_TRUE(ReadText(*h.radio, RegisterId::ClientAgent, agent)); // the password reply is dropped, the agent's taken
    EXPECT_EQ(agent, QStringLiteral("agent"));
    // The late frame was recognised and dropped, not taken as the agent's answer.
    EXPECT_GE(h.Find(QStringLiteral("Dropped a late reply to an earlier request")), 0);
    // Bytes delivered with no request pending stay in the input until the next transaction throws
    // them away.
    h.port->Deliver(late);
    h.port->QueueReply(ReadReply('F', "agent"));
    EXPECT_TRUE(ReadText(*h.radio, RegisterId::ClientAgent, agent));
    // The second read had to discard the leftover password frame before it sent its request.
    EXPECT_GE(h.Find(QStringLiteral("Tossing input buffer")), 0);
    // Across both paths, dropped and tossed, the password never reached the log.
    ExpectNowhereInLog(h.log, "s3cretPW");
}
