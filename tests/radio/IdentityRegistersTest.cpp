/*
 * Drives the identity register reads through a radio on a scripted port. Each test queues the
 * device's reply and calls ReadText, ReadNumber or ReadValuePair. It then checks the value
 * returned, the frames written and the lines in the operation log. Outputs start from sentinel
 * values, so a test can tell a written result from an untouched one.
 */
#include "RegisterReads.h"
#include "RadioHarness.h"

#include <gtest/gtest.h>

namespace {
const QString kNone = QStringLiteral("unchanged");
} // namespace

TEST(IdentityReaders, TextsAreReturnedAndLoggedAsReceived)
{
    struct Case {
        const char *name;
        char letter;
        QByteArray value;
        RegisterId id;
        QString text;
        QString line;
    } cases[] = {
        {"model", 'k', "Tavo TR-35U", RegisterId::ModelName, "Tavo TR-35U",
         " Tavo_GetModelName: 'Tavo TR-35U'"},
        {"an empty model name", 'k', "", RegisterId::ModelName, "", " Tavo_GetModelName: ''"},
        // Neither trimmed nor checked; every byte is one character.
        {"serial number", 'n', " SN\xe9 01 ", RegisterId::SerialNumber, QStringLiteral(" SN\u00e9 01 "),
         QStringLiteral(" Tavo_GetSerialNumber: ' SN\u00e9 01 '")},
        {"last program date", 's', "2024-03-18", RegisterId::LastProgramDate, "2024-03-18",
         " Tavo_GetLastProgramDate: '2024-03-18'"},
    };
    // Each case gets its own harness, so the replies and log of one case cannot reach the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness h;
        h.Open(115200);
        h.port->QueueReply(ReadReply(c.letter, c.value));
        QString text = kNone;
        EXPECT_TRUE(ReadText(*h.radio, c.id, text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(h.OperationLines().last(), c.line);
    }
}

TEST(IdentityReaders, ATextLongerThanWhatArrivedTakesWhatIsThere)
{
    RadioHarness h;
    h.Open(115200);
    // The length field says 40; six characters, the checksum and ETX came.
    const QByteArray reply = ReadReply('k', "TR-35U", 40);
    h.port->QueueReply(reply);
    QString model;
    EXPECT_TRUE(ReadText(*h.radio, RegisterId::ModelName, model));
    // The text runs to the end of what arrived, so its last two characters are the checksum byte
    // and ETX 0x03.
    EXPECT_EQ(model, QStringLiteral("TR-35U") + QChar(quint8(reply.at(reply.size() - 2))) + QChar(0x03));
}

TEST(IdentityReaders, SupportedProtocolsAreABigEndianWord)
{
    RadioHarness h;
    h.Open(115200);
    h.port->QueueReply(ReadReply('v', Bytes("01 02")));
    int Prot = -7;
    EXPECT_TRUE(ReadNumber(*h.radio, RegisterId::SupportedProtocols, Prot));
    // The two bytes read as a big-endian word: 0x01 * 256 + 0x02 = 258.
    EXPECT_EQ(Prot, 258);
    // A read logs a header line, then a result line.
    EXPECT_EQ(h.OperationLines(), (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetSupportProtocol //"),
                                               QStringLiteral(" Tavo_GetSupportProtocol: '258'")}));
}

namespace {
struct Pair {
    const char *name;
    RegisterPair pair;
    char first, second;
    QString header, firstFailed, secondFailed;
    // The success line for the first and second texts.
    std::function<QString(const QString &, const QString &)> success;
};
} // namespace

TEST(IdentityReaders, PairedReadsReadBothAndSucceedOnlyWhenBothDid)
{
    const Pair pairs[] = {
        {"versions", RegisterPair::Versions, 'l', 'm', "\r\n\\\\ Tavo_GetVersions //",
         " !Tavo_GetVersions Firmware failed!", " !Tavo_GetVersions Hardware failed!",
         [](const QString &firmware, const QString &hardware) {
             // The hardware text is logged before the firmware text, though firmware is read
             // first.
             return QStringLiteral(" Tavo_GetVersions Hardware: '%1', Firmware: '%2'").arg(hardware, firmware);
         }},
        // The minimum ("p") is read before the maximum ("o").
        {"frequency range", RegisterPair::FrequencyRange, 'p', 'o',
         "\r\n\\\\ Tavo_GetMinMaxFrequencies //", " !Tavo_GetMinMaxFrequencies Min failed!",
         " !Tavo_GetMinMaxFrequencies Max failed!",
         [](const QString &min, const QString &max) {
             return QStringLiteral(" Tavo_GetMinMaxFrequencies Min: '%1', Max: '%2'").arg(min, max);
         }},
    };
    // Every combination of the two reads failing is run for both pairs, each on a fresh harness.
    for (const Pair &p : pairs) {
        for (int failing = 0; failing < 4; ++failing) { // bit 0: first fails, bit 1: second fails
            const bool firstFails = failing & 1, secondFails = failing & 2;
            SCOPED_TRACE(std::string(p.name) + " failing " + std::to_string(failing));
            RadioHarness h;
            h.Open(115200);
            // A reply for register 'x' instead of the requested one makes that read fail.
            h.port->QueueReply(ReadReply(firstFails ? 'x' : p.first, "V2.14"));
            h.port->QueueReply(ReadReply(secondFails ? 'x' : p.second, "HW1.3"));
            QString first = kNone, second = kNone;
            EXPECT_EQ(h.radio->ReadValuePair(p.pair, first, second), failing == 0);
            // Both requests are written even when the first read fails.
            EXPECT_EQ(h.Written(), (QList<QByteArray>{ReadRequest(p.first), ReadRequest(p.second)}));
            // A register that failed leaves its output empty.
            EXPECT_EQ(first, firstFails ? QString() : QStringLiteral("V2.14"));
            EXPECT_EQ(second, secondFails ? QString() : QStringLiteral("HW1.3"));
            // When only the first read fails, its failure line is followed by the success line
            // with an empty first text; when the second fails, its failure line replaces the
            // success line.
            QStringList lines{p.header};
            if (firstFails)
                lines << p.firstFailed;
            lines << (secondFails ? p.secondFailed : p.success(first, second));
            EXPECT_EQ(h.OperationLines(), lines);
        }
    }
}
