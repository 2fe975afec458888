/*
 * Tests TavoRadio's register calls through RadioHarness. ReadValue and ReadValuePair send read
 * requests and decode the scripted replies into a number or text plus a logged line. WriteValue
 * checks the value, sends a write frame and logs a confirmation. Read cases each run on a fresh
 * harness, checking the one request written and the second operation line. Write cases go through
 * ExpectAcknowledgedWrite once per separator that SeparatorTest supplies, and values failing the
 * checks must send nothing and log exactly one message.
 */
#include "AcknowledgedWrite.h"
#include "RadioHarness.h"
#include "SeparatorParam.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Placed in a text output before a call, so a reader that never assigns it is caught.
const QString kNone = QStringLiteral("unchanged");

class SettingsTest : public ::testing::Test {
protected:
    // Every SettingsTest starts with the harness open at 115200 baud.
    void SetUp() override { h.Open(115200); }
    RadioHarness h;
};

// One read of one register: the value the radio sends, what the reader
// hands back (rendered), and its success line.
struct ReadCase {
    const char *name;
    // The letter the register is read by, the bytes its reply carries, the expected returned value
    // as text, and the expected second operation line.
    char letter;
    QByteArray value;
    std::function<bool(TavoRadio &, QString &)> read;
    QString outputs;
    QString line;
};

// A byte register's number, or a text register's text, as handed back.
std::function<bool(TavoRadio &, QString &)> Number(RegisterId id)
{
    // The -7 preset exposes a reader that leaves the number alone; out is taken from
    // reading.number whether or not the read succeeded.
    return [id](TavoRadio &r, QString &out) {
        RegisterReading reading;
        reading.number = -7;
        const bool ok = r.ReadValue(id, reading);
        out = QString::number(reading.number);
        return ok;
    };
}

std::function<bool(TavoRadio &, QString &)> Text(RegisterId id)
{
    // Same pattern for text registers, with kNone as the preset.
    return [id](TavoRadio &r, QString &out) {
        RegisterReading reading;
        reading.text = kNone;
        const bool ok = r.ReadValue(id, reading);
        out = reading.text;
        return ok;
    };
}

} // namespace

TEST_F(SettingsTest, ReadersDecodeAndLogTheirValue)
{
    // An unknown byte never fails a read: the number comes back as sent, and the line shows a
    // placeholder or a rate of -1. C7 as 199 and FF as 255 show the byte is taken unsigned, and
    // the FEC pair shows any nonzero byte reads as ON.
    const ReadCase cases[] = {
        {"power 1", 'd', Bytes("01"), Number(RegisterId::TxPowerLevel), "1", " Tavo_GetTxPowerLevel: Medium"},
        {"power 0", 'd', Bytes("00"), Number(RegisterId::TxPowerLevel), "0", " Tavo_GetTxPowerLevel: High"},
        {"power out of the table", 'd', Bytes("03"), Number(RegisterId::TxPowerLevel), "3",
         " Tavo_GetTxPowerLevel: ?UnkPowerLevel?"},
        {"link rate", 'e', Bytes("02"), Number(RegisterId::LinkRate), "2", " Tavo_GetLinkRate: 2 (9600 bps)"},
        {"link rate out of the table", 'e', Bytes("07"), Number(RegisterId::LinkRate), "7",
         " Tavo_GetLinkRate: 7 (-1 bps)"},
        {"UART rate", 'f', Bytes("04"), Number(RegisterId::UartRate), "4",
         " Tavo_GetUARTRate: 4 (115200 BPS)"},
        {"UART rate out of the table", 'f', Bytes("FF"), Number(RegisterId::UartRate), "255",
         " Tavo_GetUARTRate: 255 (-1 BPS)"},
        {"channel", 'g', Bytes("C7"), Number(RegisterId::CurrentChannel), "199",
         " Tavo_GetCurrentChannelNumber: 199"},
        {"protocol", 'h', Bytes("03"), Number(RegisterId::Protocol), "3", " Tavo_GetProtocol: 3 CHCNav"},
        {"protocol 10", 'h', Bytes("0A"), Number(RegisterId::Protocol), "10", " Tavo_GetProtocol: 10 _BI_"},
        {"protocol 0", 'h', Bytes("00"), Number(RegisterId::Protocol), "0", " Tavo_GetProtocol: 0 ?UnkProt?"},
        {"work mode", 'i', Bytes("04"), Number(RegisterId::WorkMode), "4", " Tavo_GetRadioWorkMode: 4 Network Bridge"},
        {"work mode out of the table", 'i', Bytes("05"), Number(RegisterId::WorkMode), "5",
         " Tavo_GetRadioWorkMode: 5 ?UnkMode?"},
        {"FEC off", 'I', Bytes("00"), Number(RegisterId::Fec), "0", " Tavo_GetFEC: OFF"},
        {"FEC: any byte but 0 is on", 'I', Bytes("05"), Number(RegisterId::Fec), "5", " Tavo_GetFEC: ON"},
        {"call sign", 'G', "WQZX123", Text(RegisterId::CallSign), "WQZX123", " Tavo_GetFCCID: 'WQZX123'"},
        {"call-sign interval", 'H', Bytes("FF"), Number(RegisterId::CallSignInterval), "255",
         " Tavo_GetFCCIDInterval: '255'"},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness run;
        run.Open(115200);
        // Queued with no delay; the reply answers the single request written.
        run.port->QueueReply(ReadReply(c.letter, c.value));
        QString outputs;
        EXPECT_TRUE(c.read(*run.radio, outputs));
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(run.Written(), QList<QByteArray>{ReadRequest(c.letter)});
        // Stops the case before indexing the second line when fewer came.
        ASSERT_EQ(run.OperationLines().size(), 2);
        EXPECT_EQ(run.OperationLines()[1], c.line);
    }
}

TEST_F(SettingsTest, WarnAndDisableVoltagesAreReadAsAPair)
{
    const QString header = QStringLiteral("\r\n\\\\ Tavo_GetWarnDisableVoltage //");
    const QString warnFailed = QStringLiteral(" !Tavo_GetWarnDisableVoltage Warn failed!");
    const QString disableFailed = QStringLiteral(" !Tavo_GetWarnDisableVoltage TxDisable failed!");
    const QByteArray warn = ReadReply('w', "11.5");
    const QByteArray disable = ReadReply('x', " 9.5");
    // A reply for a third register, which neither read accepts.
    const QByteArray wrong = ReadReply('y', "12.0");
    struct Case {
        const char *name;
        QByteArray first, second;
        bool ok;
        QString warn, disable;
        QStringList lines;
    } cases[] = {
        {"both read", warn, disable, true, "11.5", " 9.5",
         {header, " Tavo_GetWarnDisableVoltage Warning: '11.5', TxDisable: ' 9.5'"}},
        // The second register is read all the same and its line logged.
        {"warn fails", wrong, disable, false, "", " 9.5",
         {header, warnFailed, " Tavo_GetWarnDisableVoltage Warning: '', TxDisable: ' 9.5'"}},
        {"disable fails", warn, wrong, false, "11.5", "", {header, disableFailed}},
        {"both fail", wrong, wrong, false, "", "", {header, warnFailed, disableFailed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness run;
        run.Open(115200);
        run.port->QueueReply(c.first);
        run.port->QueueReply(c.second);
        // Both start as kNone, so the test sees each one set or cleared.
        QString Warn = kNone, TxDisable = kNone;
        EXPECT_EQ(run.radio->ReadValuePair(RegisterPair::Voltages, Warn, TxDisable), c.ok);
        EXPECT_EQ(Warn, c.warn);
        EXPECT_EQ(TxDisable, c.disable);
        EXPECT_EQ(run.Written(), (QList<QByteArray>{ReadRequest('w'), ReadRequest('x')}));
        EXPECT_EQ(run.OperationLines(), c.lines);
        // Whatever the outcome, exactly one status entry names the operation.
        EXPECT_EQ(run.status, QStringList{QStringLiteral(" Tavo_GetWarnDisableVoltage ")});
    }
}

// Parameterized by separator through SeparatorTest.
class SettingsWriteTest : public SeparatorTest {};

TEST_P(SettingsWriteTest, WritersSendTheirCodeAndValueAndConfirm)
{
    // Each case gives the call, the operation name, the expected frame and the expected
    // confirmation text. The first spells its frame out, while the rest build it with WriteFrame
    // from the write letter and value. Voltages are passed in tenths and written as four
    // right-aligned characters: 115 as "11.5", 95 as " 9.5", 999 as "99.9". The call sign is cut
    // to 16 characters; É goes out as the single byte C9, and € as '?'.
    const AcknowledgedWrite cases[] = {
        {"power medium", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxPowerLevel, 1); },
         "Tavo_SetTxPowerLevel", Bytes("02 57 00 05 01 64 00 01 01 3D 03"), ""},
        {"power high", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxPowerLevel, 0); }, "Tavo_SetTxPowerLevel",
         WriteFrame('d', Bytes("00")), ""},
        {"power low", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxPowerLevel, 2); },
         "Tavo_SetTxPowerLevel", WriteFrame('d', Bytes("02")), ""},
        {"link rate", [](TavoRadio &r) { return r.WriteValue(RegisterId::LinkRate, 0); }, "Tavo_SetLinkRate",
         WriteFrame('e', Bytes("00")), "Set Over-the-Air Link Rate to 4800 bits-per-second."},
        {"UART rate", [](TavoRadio &r) { return r.WriteValue(RegisterId::UartRate, 4); }, "Tavo_SetUARTRate",
         WriteFrame('f', Bytes("04")), "Set UART Rate to 115200 baud:"},
        {"channel 199", [](TavoRadio &r) { return r.WriteValue(RegisterId::CurrentChannel, 199); },
         "Tavo_SetCurrentChannelNumber", WriteFrame('g', Bytes("C7")), "Set channel to 199"},
        {"protocol", [](TavoRadio &r) { return r.WriteValue(RegisterId::Protocol, 10); }, "Tavo_SetProtocol",
         WriteFrame('h', Bytes("0A")), "Set protocol to 10 (_BI_)"},
        {"work mode", [](TavoRadio &r) { return r.WriteValue(RegisterId::WorkMode, 4); }, "Tavo_SetWorkMode",
         WriteFrame('i', Bytes("04")), "Set WorkMode to 4 (Network Bridge)"},
        {"FEC on", [](TavoRadio &r) { return r.WriteValue(RegisterId::Fec, 1); }, "Tavo_SetFEC", WriteFrame('J', Bytes("01")),
         "Set FEC to ON"},
        {"FEC off", [](TavoRadio &r) { return r.WriteValue(RegisterId::Fec, 0); }, "Tavo_SetFEC", WriteFrame('J', Bytes("00")),
         "Set FEC to OFF"},
        {"call sign cut to 16", [](TavoRadio &r) { return r.WriteValue(RegisterId::CallSign, "ABCDEFGHIJKLMNOPQRST"); },
         "Tavo_SetFCCID", WriteFrame('H', "ABCDEFGHIJKLMNOP"), "Set FCC ID to ABCDEFGHIJKLMNOP"},
        {"call sign in single bytes", [](TavoRadio &r) { return r.WriteValue(RegisterId::CallSign, QStringLiteral("K\u00c9 \u20ac")); },
         "Tavo_SetFCCID", WriteFrame('H', "K\xc9 ?"), QStringLiteral("Set FCC ID to K\u00c9 ?")},
        {"call-sign interval", [](TavoRadio &r) { return r.WriteValue(RegisterId::CallSignInterval, 15); }, "Tavo_SetFCCIDInterval",
         WriteFrame('I', Bytes("0F")), "Set FCC interval to 15"},
        {"warning voltage", [](TavoRadio &r) { return r.WriteValue(RegisterId::LowVoltageWarning, 115); }, "Tavo_SetWarnVoltage",
         WriteFrame('v', "11.5"), "Set Warning Voltage to 11.5"},
        {"disable voltage filled to four", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxDisableVoltage, 95); },
         "Tavo_SetTxDisableVoltage", WriteFrame('w', " 9.5"), "Set Tx Disable Voltage to  9.5"},
        {"the highest voltage", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxDisableVoltage, 999); },
         "Tavo_SetTxDisableVoltage", WriteFrame('w', "99.9"), "Set Tx Disable Voltage to 99.9"},
    };
    for (const AcknowledgedWrite &c : cases)
        ExpectAcknowledgedWrite(c);
}
// Creates one instance of the write test for each separator parameter.
INSTANTIATE_SEPARATOR_TESTS(SettingsWriteTest);

TEST_F(SettingsTest, RejectedInputsSendNothing)
{
    struct Case {
        std::function<bool(TavoRadio &)> write;
        QString message;
    } cases[] = {
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::TxPowerLevel, 3); },
         " !Tavo_SetTxPowerLevel!? Bad power selection: '3'"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::TxPowerLevel, -1); },
         " !Tavo_SetTxPowerLevel!? Bad power selection: '-1'"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::Fec, 2); }, " !Tavo_SetFEC bad value!?: 2"},
        // A value of the wrong kind, or a register the radio only reports.
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::CallSign, 5); }, " !Tavo_SetFCCID: not a number register!"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::LinkRate, QStringLiteral("2")); },
         " !Tavo_SetLinkRate: not a text register!"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::SerialNumber, QStringLiteral("X")); },
         " !Tavo_GetSerialNumber: the radio's own value, never written!"},
        {[](TavoRadio &r) {
             // A register that holds no value is refused when read as one, before any request goes
             // out.
             RegisterReading reading;
             return r.ReadValue(RegisterId::SaveSettings, reading);
         }, " !Tavo_SaveSettings: not a value register!"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::LinkRate, -1); }, " !Tavo_SetLinkRate bad rate!?: -1"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::LinkRate, 5); }, " !Tavo_SetLinkRate bad rate!?: 5"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::UartRate, -1); }, " !Tavo_SetUARTRate bad rate!?: -1"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::UartRate, 5); }, " !Tavo_SetUARTRate bad rate!?: 5"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::Protocol, 0); }, " !Tavo_SetProtocol bad protocol selection!?: 0"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::Protocol, 11); }, " !Tavo_SetProtocol bad protocol selection!?: 11"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::Protocol, -1); }, " !Tavo_SetProtocol bad protocol selection!?: -1"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::WorkMode, 5); }, " !Tavo_SetWorkMode bad mode selection!?: 5"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::WorkMode, -1); }, " !Tavo_SetWorkMode bad mode selection!?: -1"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::ServerType, 2); }, " !Tavo_SetServerType?! Bad server type: 2"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::ServerType, -1); }, " !Tavo_SetServerType?! Bad server type: -1"},
        // A byte would carry these wrapped: 300 as 44, -1 as 255.
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::CurrentChannel, 300); },
         " !Tavo_SetCurrentChannelNumber bad channel!?: 300"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::CurrentChannel, -1); },
         " !Tavo_SetCurrentChannelNumber bad channel!?: -1"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::CallSignInterval, 300); }, " !Tavo_SetFCCIDInterval bad interval!?: 300"},
        // Four characters hold at most 99.9.
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::TxDisableVoltage, 1000); }, " !Tavo_SetTxDisableVoltage bad voltage!?: 100"},
        {[](TavoRadio &r) { return r.WriteValue(RegisterId::LowVoltageWarning, -5); }, " !Tavo_SetWarnVoltage bad voltage!?: -0.5"},
    };
    // Each case must return false, write no bytes and log only its message, with no status entry,
    // so refusal comes before the operation starts. Voltage messages show the value in tenths:
    // 1000 as 100, -5 as -0.5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        RadioHarness run;
        run.Open(115200);
        EXPECT_FALSE(c.write(*run.radio));
        EXPECT_TRUE(run.port->writes.isEmpty());
        EXPECT_EQ(run.log, QStringList{c.message});
        EXPECT_TRUE(run.status.isEmpty());
    }
}

TEST_F(SettingsTest, AnUnansweredWriteStillConfirmsAndFails)
{
    // No reply is queued, so the write fails, yet the confirmation line is still logged after the
    // failure line, with 2 shown as 38400 baud.
    EXPECT_FALSE(h.radio->WriteValue(RegisterId::UartRate, 2));
    EXPECT_EQ(h.OperationLines(),
              (QStringList{QStringLiteral("\r\n\\\\ Tavo_SetUARTRate //"), QStringLiteral(" !Tavo_SetUARTRate failed"),
                           QStringLiteral("Set UART Rate to 38400 baud:")}));
}
