// What every register reader has in common: the request it sends, the
// reply budget it waits with, and the failures that leave its outputs alone.
#include "RegisterReads.h"
#include "RadioHarness.h"
#include "ReaderCatalog.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// A reply the reader accepts, whatever its value kind: a byte register
// takes byte 9, a word bytes 9-10, a text all four bytes.
QByteArray AcceptableReply(char letter)
{
    // The value is four bytes and the announced length defaults to its size, so the reply is whole
    // with a correct checksum; only the letter changes from reader to reader.
    return ReadReply(letter, Bytes("01 02 41 42"));
}

// Drops the first byte and the last two of a frame (the STX, checksum and ETX in the layout
// ReadRequest builds), so a fault can edit the body and FrameCommand can frame it again.
QByteArray PayloadOf(const QByteArray &frame)
{
    return frame.mid(1, frame.size() - 3);
}

// Returns the first log line starting with "Received ", or an empty string when there is none, so
// the contains() checks fail instead of reading a missing line.
QString ReceivedLineOf(const QStringList &log)
{
    for (const QString &line : log) {
        if (line.startsWith(QLatin1String("Received ")))
            return line;
    }
    return QString();
}

} // namespace

// Every reader, given a whole reply to its own letter, sends only its own request, reports its own
// budget, fills its outputs and logs a header and a result line.
TEST(RegisterReaders, SendTheirLetterAndWaitWithTheirBudget)
{
    for (const ReaderCase &c : AllSingleReaders()) {
        SCOPED_TRACE(c.op.toStdString());
        RadioHarness h;
        h.Open(115200);
        h.port->QueueReply(AcceptableReply(c.letter));
        QString outputs;
        EXPECT_TRUE(c.read(*h.radio, outputs));
        EXPECT_EQ(h.Written(), QList<QByteArray>{ReadRequest(c.letter)});
        // The Received line shows the budget as its denominator, e.g. "/25 characters" for
        // Tavo_GetSerialNumber.
        EXPECT_TRUE(ReceivedLineOf(h.log).contains(QStringLiteral("/%1 characters").arg(c.budget)));
        // Differing from "-7|unchanged" proves the reader wrote into the reading it was given.
        EXPECT_NE(outputs, c.untouched);
        const QStringList lines = h.OperationLines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("\r\n\\\\ %1 //").arg(c.op));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" %1: ").arg(c.op))) << lines[1].toStdString();
        // The status keeps the name after the read.
        EXPECT_EQ(h.status, QStringList{QStringLiteral(" %1 ").arg(c.op)});
    }
}

TEST(RegisterReaders, AMalformedReplyFailsWithTheReadersOwnLine)
{
    struct Fault {
        const char *name;
        std::function<QByteArray(char)> reply;
    } faults[] = {
        {"another register's letter", [](char letter) { return ReadReply(char(letter + 1), Bytes("01 02 41 42")); }},
        // Whole and checksum-correct, yet too short to carry a value.
        {"a reply of 10 bytes",
         [](char letter) {
             // "R" 01 "z", a body count of 2, the letter and one zero byte: seven payload bytes,
             // ten once framed, too short for a two-byte value length.
             QByteArray payload("R\x01z\x00\x02", 5);
             payload.append(letter).append('\0');
             // FrameCommand frames the payload in place, so the checksum matches and only the
             // content is wrong.
             FrameCommand(payload);
             return payload;
         }},
        {"byte 2 not 01",
         [](char letter) {
             QByteArray payload = PayloadOf(ReadReply(letter, Bytes("01 02 41 42")));
             // Byte 1 of the payload holds 01 in ReadReply; reframing after the edit keeps the
             // checksum right, so the marker alone must make the read fail.
             payload[1] = '\x11';
             FrameCommand(payload);
             return payload;
         }},
        {"byte 3 not z",
         [](char letter) {
             QByteArray payload = PayloadOf(ReadReply(letter, Bytes("01 02 41 42")));
             payload[2] = 'Z';
             FrameCommand(payload);
             return payload;
         }},
        {"an acknowledgement", [](char) { return Ack('a'); }},
    };
    for (const ReaderCase &c : AllSingleReaders()) {
        for (const Fault &fault : faults) {
            SCOPED_TRACE(c.op.toStdString() + ": " + fault.name);
            RadioHarness h;
            h.Open(115200);
            h.port->QueueReply(fault.reply(c.letter));
            QString outputs;
            // Each fault fails the read, leaves both sentinel outputs as they were and logs
            // exactly the header and the " !op failed!" line.
            EXPECT_FALSE(c.read(*h.radio, outputs));
            EXPECT_EQ(outputs, c.untouched);
            EXPECT_EQ(h.OperationLines(), (QStringList{QStringLiteral("\r\n\\\\ %1 //").arg(c.op),
                                                       QStringLiteral(" !%1 failed!").arg(c.op)}));
            EXPECT_EQ(h.status, QStringList{QStringLiteral(" %1 ").arg(c.op)});
        }
    }
}

TEST(RegisterReaders, ABadChecksumOrNoReplyFailsAfterTheReplyTime)
{
    // One reader of each kind, with a reply of the size the radio sends;
    // each case waits out the reply time.
    const QMap<QString, QByteArray> chosen{{QStringLiteral("Tavo_GetLinkRate"), Bytes("01")},
                                           {QStringLiteral("Tavo_GetModelName"), QByteArray("TR-35U")},
                                           {QStringLiteral("Tavo_GetSupportProtocol"), Bytes("01 02")},
                                           {QStringLiteral("Tavo_GetServerPassword"), QByteArray("s3cret")}};
    for (const ReaderCase &c : AllSingleReaders()) {
        if (!chosen.contains(c.op))
            continue;
        for (const bool badChecksum : {true, false}) {
            SCOPED_TRACE(c.op.toStdString() + (badChecksum ? ": bad checksum" : ": no reply"));
            RadioHarness h;
            h.Open(115200);
            QByteArray reply = ReadReply(c.letter, chosen.value(c.op));
            // Raising the byte before ETX by one spoils only the checksum; the damaged reply is
            // queued only in the bad-checksum case, and an empty queue entry stands for no reply.
            reply[reply.size() - 2] = char(reply.at(reply.size() - 2) + 1);
            h.port->QueueReply(badChecksum ? reply : QByteArray());
            QString outputs;
            EXPECT_FALSE(c.read(*h.radio, outputs));
            EXPECT_EQ(outputs, c.untouched);
            EXPECT_EQ(h.OperationLines().last(), QStringLiteral(" !%1 failed!").arg(c.op));
            // Both failures are reported on the Received line with "; FAIL:".
            EXPECT_TRUE(ReceivedLineOf(h.log).contains(QLatin1String("; FAIL:")));
        }
    }
}

// Without h.Open() the port stays closed, so the reader stops before writing anything.
TEST(RegisterReaders, AClosedPortFailsWithoutSending)
{
    RadioHarness h;
    int LR = -7;
    EXPECT_FALSE(ReadNumber(*h.radio, RegisterId::LinkRate, LR));
    EXPECT_EQ(LR, -7);
    EXPECT_TRUE(h.port->writes.isEmpty());
    // The whole log is three lines, with the closed-port message between the header and the
    // failure line.
    EXPECT_EQ(h.log, (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetLinkRate //"),
                                  QStringLiteral(" !!COM Port is NOT open, can not continue.!!"),
                                  QStringLiteral(" !Tavo_GetLinkRate failed!")}));
}
