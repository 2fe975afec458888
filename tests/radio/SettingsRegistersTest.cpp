#include "AcknowledgedWrite.h"
#include "RadioHarness.h"
#include "SeparatorParam.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kNone = QStringLiteral("unchanged");

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { h.Open(115200); }
    RadioHarness h;
};

// One read of one register: the value the radio sends, what the reader
// hands back (rendered), and its success line.
struct ReadCase {
    const char *name;
    char letter;
    QByteArray value;
    std::function<bool(TavoRadio &, QString &)> read;
    QString outputs;
    QString line;
};

std::function<bool(TavoRadio &, QString &)> PowerLevel()
{
    return [](TavoRadio &r, QString &out) {
        int PL = -7;
        QString name = kNone;
        const bool ok = r.Tavo_GetTxPowerLevel(PL, name);
        out = QStringLiteral("%1 %2").arg(PL).arg(name);
        return ok;
    };
}

std::function<bool(TavoRadio &, QString &)> WorkMode()
{
    return [](TavoRadio &r, QString &out) {
        int mode = -7;
        QString name = kNone;
        const bool ok = r.Tavo_GetRadioWorkMode(mode, name);
        out = QStringLiteral("%1 %2").arg(mode).arg(name);
        return ok;
    };
}

std::function<bool(TavoRadio &, QString &)> Integer(bool (TavoRadio::*reader)(int &))
{
    return [reader](TavoRadio &r, QString &out) {
        int value = -7;
        const bool ok = (r.*reader)(value);
        out = QString::number(value);
        return ok;
    };
}

} // namespace

TEST_F(SettingsTest, ReadersDecodeAndLogTheirValue)
{
    const ReadCase cases[] = {
        {"power 1", 'd', Bytes("01"), PowerLevel(), "1 Medium", " Tavo_GetTxPowerLevel: Medium"},
        {"power 0", 'd', Bytes("00"), PowerLevel(), "0 High", " Tavo_GetTxPowerLevel: High"},
        {"power out of the table", 'd', Bytes("03"), PowerLevel(), "3 ?UnkPowerLevel?",
         " Tavo_GetTxPowerLevel: ?UnkPowerLevel?"},
        {"link rate", 'e', Bytes("02"), Integer(&TavoRadio::Tavo_GetLinkRate), "2", " Tavo_GetLinkRate: 2 (9600 bps)"},
        {"link rate out of the table", 'e', Bytes("07"), Integer(&TavoRadio::Tavo_GetLinkRate), "7",
         " Tavo_GetLinkRate: 7 (-1 bps)"},
        {"UART rate", 'f', Bytes("04"), Integer(&TavoRadio::Tavo_GetUARTRate), "4",
         " Tavo_GetUARTRate: 4 (115200 BPS)"},
        {"UART rate out of the table", 'f', Bytes("FF"), Integer(&TavoRadio::Tavo_GetUARTRate), "255",
         " Tavo_GetUARTRate: 255 (-1 BPS)"},
        {"channel", 'g', Bytes("C7"), Integer(&TavoRadio::Tavo_GetCurrentChannelNumber), "199",
         " Tavo_GetCurrentChannelNumber: 199"},
        {"protocol", 'h', Bytes("03"), Integer(&TavoRadio::Tavo_GetProtocol), "3", " Tavo_GetProtocol: 3 CHCNav"},
        {"protocol 10", 'h', Bytes("0A"), Integer(&TavoRadio::Tavo_GetProtocol), "10", " Tavo_GetProtocol: 10 _BI_"},
        {"protocol 0", 'h', Bytes("00"), Integer(&TavoRadio::Tavo_GetProtocol), "0", " Tavo_GetProtocol: 0 ?UnkProt?"},
        {"work mode", 'i', Bytes("04"), WorkMode(), "4 Network Bridge", " Tavo_GetRadioWorkMode: 4 Network Bridge"},
        {"work mode out of the table", 'i', Bytes("05"), WorkMode(), "5 ?UnkMode?",
         " Tavo_GetRadioWorkMode: 5 ?UnkMode?"},
        {"FEC off", 'I', Bytes("00"), [](TavoRadio &r, QString &out) {
             bool fec = true;
             const bool ok = r.Tavo_GetFEC(fec);
             out = fec ? QStringLiteral("on") : QStringLiteral("off");
             return ok;
         }, "off", " Tavo_GetFEC: OFF"},
        {"FEC: any byte but 0 is on", 'I', Bytes("05"), [](TavoRadio &r, QString &out) {
             bool fec = false;
             const bool ok = r.Tavo_GetFEC(fec);
             out = fec ? QStringLiteral("on") : QStringLiteral("off");
             return ok;
         }, "on", " Tavo_GetFEC: ON"},
        {"call sign", 'G', "WQZX123", [](TavoRadio &r, QString &out) {
             out = kNone;
             return r.Tavo_GetFCCID(out);
         }, "WQZX123", " Tavo_GetFCCID: 'WQZX123'"},
        {"call-sign interval", 'H', Bytes("FF"), Integer(&TavoRadio::Tavo_GetFCCIDInterval), "255",
         " Tavo_GetFCCIDInterval: '255'"},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness run;
        run.Open(115200);
        run.port->QueueReply(ReadReply(c.letter, c.value));
        QString outputs;
        EXPECT_TRUE(c.read(*run.radio, outputs));
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(run.Written(), QList<QByteArray>{ReadRequest(c.letter)});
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
        QString Warn = kNone, TxDisable = kNone;
        EXPECT_EQ(run.radio->Tavo_GetWarnDisableVoltage(Warn, TxDisable), c.ok);
        EXPECT_EQ(Warn, c.warn);
        EXPECT_EQ(TxDisable, c.disable);
        EXPECT_EQ(run.Written(), (QList<QByteArray>{ReadRequest('w'), ReadRequest('x')}));
        EXPECT_EQ(run.OperationLines(), c.lines);
        EXPECT_EQ(run.status, QStringList{QStringLiteral(" Tavo_GetWarnDisableVoltage ")});
    }
}

class SettingsWriteTest : public SeparatorTest {};

TEST_P(SettingsWriteTest, WritersSendTheirCodeAndValueAndConfirm)
{
    const AcknowledgedWrite cases[] = {
        {"power from its list label", [](TavoRadio &r) { return r.Tavo_SetTxPowerLevel("1 - Medium (20-watts)"); },
         "Tavo_SetTxPowerLevel", Bytes("02 57 00 05 01 64 00 01 01 3D 03"), ""},
        {"power by name", [](TavoRadio &r) { return r.Tavo_SetTxPowerLevel("Medium"); }, "Tavo_SetTxPowerLevel",
         WriteFrame('d', Bytes("01")), ""},
        {"power by a lone small m", [](TavoRadio &r) { return r.Tavo_SetTxPowerLevel("m"); }, "Tavo_SetTxPowerLevel",
         WriteFrame('d', Bytes("01")), ""},
        {"power high", [](TavoRadio &r) { return r.Tavo_SetTxPowerLevel("h"); }, "Tavo_SetTxPowerLevel",
         WriteFrame('d', Bytes("00")), ""},
        {"power low", [](TavoRadio &r) { return r.Tavo_SetTxPowerLevel("2 - Low (5-watts)"); },
         "Tavo_SetTxPowerLevel", WriteFrame('d', Bytes("02")), ""},
        {"link rate", [](TavoRadio &r) { return r.Tavo_SetLinkRate(0); }, "Tavo_SetLinkRate",
         WriteFrame('e', Bytes("00")), "Set Over-the-Air Link Rate to 4800 bits-per-second."},
        {"UART rate", [](TavoRadio &r) { return r.Tavo_SetUARTRate(4); }, "Tavo_SetUARTRate",
         WriteFrame('f', Bytes("04")), "Set UART Rate to 115200 baud:"},
        {"channel 199", [](TavoRadio &r) { return r.Tavo_SetCurrentChannelNumber(199); },
         "Tavo_SetCurrentChannelNumber", WriteFrame('g', Bytes("C7")), "Set channel to 199"},
        {"protocol", [](TavoRadio &r) { return r.Tavo_SetProtocol(10); }, "Tavo_SetProtocol",
         WriteFrame('h', Bytes("0A")), "Set protocol to 10 (_BI_)"},
        {"work mode", [](TavoRadio &r) { return r.Tavo_SetWorkMode(4); }, "Tavo_SetWorkMode",
         WriteFrame('i', Bytes("04")), "Set WorkMode to 4 (Network Bridge)"},
        {"FEC on", [](TavoRadio &r) { return r.Tavo_SetFEC(true); }, "Tavo_SetFEC", WriteFrame('J', Bytes("01")),
         "Set FEC to ON"},
        {"FEC off", [](TavoRadio &r) { return r.Tavo_SetFEC(false); }, "Tavo_SetFEC", WriteFrame('J', Bytes("00")),
         "Set FEC to OFF"},
        {"call sign cut to 16", [](TavoRadio &r) { return r.Tavo_SetFCCID("ABCDEFGHIJKLMNOPQRST"); },
         "Tavo_SetFCCID", WriteFrame('H', "ABCDEFGHIJKLMNOP"), "Set FCC ID to ABCDEFGHIJKLMNOP"},
        {"call sign in single bytes", [](TavoRadio &r) { return r.Tavo_SetFCCID(QStringLiteral("K\u00c9 \u20ac")); },
         "Tavo_SetFCCID", WriteFrame('H', "K\xc9 ?"), QStringLiteral("Set FCC ID to K\u00c9 ?")},
        {"call-sign interval", [](TavoRadio &r) { return r.Tavo_SetFCCIDInterval(15); }, "Tavo_SetFCCIDInterval",
         WriteFrame('I', Bytes("0F")), "Set FCC interval to 15"},
        {"warning voltage", [](TavoRadio &r) { return r.Tavo_SetWarnVoltage(11.5); }, "Tavo_SetWarnVoltage",
         WriteFrame('v', "11.5"), "Set Warning Voltage to 11.5"},
        {"disable voltage filled to four", [](TavoRadio &r) { return r.Tavo_SetTxDisableVoltage(9.46); },
         "Tavo_SetTxDisableVoltage", WriteFrame('w', " 9.5"), "Set Tx Disable Voltage to  9.5"},
        {"the highest voltage", [](TavoRadio &r) { return r.Tavo_SetTxDisableVoltage(99.9); },
         "Tavo_SetTxDisableVoltage", WriteFrame('w', "99.9"), "Set Tx Disable Voltage to 99.9"},
    };
    for (const AcknowledgedWrite &c : cases)
        ExpectAcknowledgedWrite(c);
}
INSTANTIATE_SEPARATOR_TESTS(SettingsWriteTest);

TEST_F(SettingsTest, RejectedInputsSendNothing)
{
    struct Case {
        std::function<bool(TavoRadio &)> write;
        QString message;
    } cases[] = {
        {[](TavoRadio &r) { return r.Tavo_SetTxPowerLevel(""); }, " !Tavo_SetTxPowerLevel!? Bad power selection: ''"},
        {[](TavoRadio &r) { return r.Tavo_SetTxPowerLevel("3 - Max"); },
         " !Tavo_SetTxPowerLevel!? Bad power selection: '3 - Max'"},
        {[](TavoRadio &r) { return r.Tavo_SetTxPowerLevel(" 1"); }, " !Tavo_SetTxPowerLevel!? Bad power selection: ' 1'"},
        {[](TavoRadio &r) { return r.Tavo_SetLinkRate(-1); }, " !Tavo_SetLinkRate bad rate!?: -1"},
        {[](TavoRadio &r) { return r.Tavo_SetLinkRate(5); }, " !Tavo_SetLinkRate bad rate!?: 5"},
        {[](TavoRadio &r) { return r.Tavo_SetUARTRate(-1); }, " !Tavo_SetUARTRate bad rate!?: -1"},
        {[](TavoRadio &r) { return r.Tavo_SetUARTRate(5); }, " !Tavo_SetUARTRate bad rate!?: 5"},
        {[](TavoRadio &r) { return r.Tavo_SetProtocol(0); }, " !Tavo_SetProtocol bad protocol selection!?: 0"},
        {[](TavoRadio &r) { return r.Tavo_SetProtocol(11); }, " !Tavo_SetProtocol bad protocol selection!?: 11"},
        {[](TavoRadio &r) { return r.Tavo_SetProtocol(-1); }, " !Tavo_SetProtocol bad protocol selection!?: -1"},
        {[](TavoRadio &r) { return r.Tavo_SetWorkMode(5); }, " !Tavo_SetWorkMode bad mode selection!?: 5"},
        {[](TavoRadio &r) { return r.Tavo_SetWorkMode(-1); }, " !Tavo_SetWorkMode bad mode selection!?: -1"},
        {[](TavoRadio &r) { return r.Tavo_SetServerType(2); }, " !Tavo_SetServerType?! Bad server type: 2"},
        {[](TavoRadio &r) { return r.Tavo_SetServerType(-1); }, " !Tavo_SetServerType?! Bad server type: -1"},
        // A byte would carry these wrapped: 300 as 44, -1 as 255.
        {[](TavoRadio &r) { return r.Tavo_SetCurrentChannelNumber(300); },
         " !Tavo_SetCurrentChannelNumber bad channel!?: 300"},
        {[](TavoRadio &r) { return r.Tavo_SetCurrentChannelNumber(-1); },
         " !Tavo_SetCurrentChannelNumber bad channel!?: -1"},
        {[](TavoRadio &r) { return r.Tavo_SetFCCIDInterval(300); }, " !Tavo_SetFCCIDInterval bad interval!?: 300"},
        // Four characters hold at most 99.9.
        {[](TavoRadio &r) { return r.Tavo_SetTxDisableVoltage(100); }, " !Tavo_SetTxDisableVoltage bad voltage!?: 100"},
        {[](TavoRadio &r) { return r.Tavo_SetWarnVoltage(-0.5); }, " !Tavo_SetWarnVoltage bad voltage!?: -0.5"},
    };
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
    EXPECT_FALSE(h.radio->Tavo_SetUARTRate(2));
    EXPECT_EQ(h.OperationLines(),
              (QStringList{QStringLiteral("\r\n\\\\ Tavo_SetUARTRate //"), QStringLiteral(" !Tavo_SetUARTRate failed"),
                           QStringLiteral("Set UART Rate to 38400 baud:")}));
}
