// The radio settings proper: power, rates, channel, protocol, work mode, FEC,
// call sign and its interval, the low-voltage thresholds.
#include "radio/TavoRadio.h"

#include "radio/ValueEncoding.h"
#include "radio/ValueRanges.h"
#include "radio/ValueTables.h"
#include "util/LogSink.h"
#include "util/TextHelpers.h"

namespace {
// Voltage writes take 0 to 99.9 volts, the most that fits four characters with one decimal.
constexpr double kHighestVolts = 99.9;     // four characters with one decimal

// Tested unsigned, so that -1 (nothing selected) is too large.
bool AtMost(int value, int highest)
{
    // Example: AtMost(-1, 7) compares the largest unsigned value with 7 and fails; AtMost(7, 7)
    // passes.
    return static_cast<unsigned>(value) <= static_cast<unsigned>(highest);
}

// The power level a list label or a name stands for, by its first
// character; -1 when it stands for none.
int PowerLevelOf(const QString &text)
{
    QChar c = FirstChar(text);
    // Lowercase ASCII is folded to upper, so "high" and "High" both give 0.
    if (c >= u'a' && c <= u'z')
        c = QChar(c.unicode() - u'a' + u'A');
    // Only the first character counts: "0", "High" and "Hot" give 0, "1" or "Medium" give 1, "2"
    // or "Low" give 2, anything else -1.
    switch (c.unicode()) {
    case u'0':
    case u'H':
        return 0;
    case u'1':
    case u'M':
        return 1;
    case u'2':
    case u'L':
        return 2;
    default:
        return -1;
    }
}
} // namespace

// --- Readers ---------------------------------------------------------------

bool TavoRadio::Tavo_GetTxPowerLevel(int &PL, QString &PowerLevel)
{
    const QString op = QStringLiteral("Tavo_GetTxPowerLevel");
    quint8 value = 0;
    // On a failed read the outputs keep what the caller passed and false is returned; the byte
    // readers below follow the same shape.
    if (!ReadByte(op, RegisterId::TxPowerLevel, value))
        return false;
    PL = value;
    // PL keeps the raw byte, PowerLevel the name PowerLevelName gives it.
    PowerLevel = PowerLevelName(value);
    LogLine(QStringLiteral(" %1: %2").arg(op, PowerLevel));
    return true;
}

bool TavoRadio::Tavo_GetLinkRate(int &LR)
{
    const QString op = QStringLiteral("Tavo_GetLinkRate");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::LinkRate, value))
        return false;
    LR = value;
    // The log shows the raw index and, in parentheses, what LinkRateBitsPerSecond gives for it;
    // the UART reader does the same with UartRateBaud.
    LogLine(QStringLiteral(" %1: %2 (%3 bps)").arg(op).arg(LR).arg(LinkRateBitsPerSecond(LR)));
    return true;
}

bool TavoRadio::Tavo_GetUARTRate(int &UR)
{
    const QString op = QStringLiteral("Tavo_GetUARTRate");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::UartRate, value))
        return false;
    UR = value;
    LogLine(QStringLiteral(" %1: %2 (%3 BPS)").arg(op).arg(UR).arg(UartRateBaud(UR)));
    return true;
}

bool TavoRadio::Tavo_GetCurrentChannelNumber(int &Channel)
{
    const QString op = QStringLiteral("Tavo_GetCurrentChannelNumber");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::CurrentChannel, value))
        return false;
    Channel = value;
    LogLine(QStringLiteral(" %1: %2").arg(op).arg(Channel));
    return true;
}

bool TavoRadio::Tavo_GetProtocol(int &Protocol)
{
    const QString op = QStringLiteral("Tavo_GetProtocol");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::Protocol, value))
        return false;
    Protocol = value;
    // Both the number and ProtocolName's name for it are logged.
    LogLine(QStringLiteral(" %1: %2 %3").arg(op, QString::number(Protocol), ProtocolName(Protocol)));
    return true;
}

bool TavoRadio::Tavo_GetRadioWorkMode(int &Mode, QString &sMode)
{
    const QString op = QStringLiteral("Tavo_GetRadioWorkMode");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::WorkMode, value))
        return false;
    Mode = value;
    sMode = WorkModeName(Mode);
    LogLine(QStringLiteral(" %1: %2 %3").arg(op, QString::number(Mode), sMode));
    return true;
}

bool TavoRadio::Tavo_GetFEC(bool &FEC)
{
    const QString op = QStringLiteral("Tavo_GetFEC");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::Fec, value))
        return false;
    // Any nonzero byte reads as on.
    FEC = value != 0;
    LogLine(QStringLiteral(" %1: %2").arg(op, BoolToOnOff(FEC)));
    return true;
}

bool TavoRadio::Tavo_GetFCCID(QString &FCCID)
{
    // A text register: ReadTextLogged reads and logs it in one call, where the byte readers log
    // here themselves.
    return ReadTextLogged(QStringLiteral("Tavo_GetFCCID"), RegisterId::CallSign, FCCID);
}

bool TavoRadio::Tavo_GetFCCIDInterval(int &Interval)
{
    const QString op = QStringLiteral("Tavo_GetFCCIDInterval");
    quint8 value = 0;
    if (!ReadByte(op, RegisterId::CallSignInterval, value))
        return false;
    Interval = value;
    // The interval is logged in quotes as a bare number.
    LogLine(QStringLiteral(" %1: '%2'").arg(op).arg(Interval));
    return true;
}

bool TavoRadio::Tavo_GetWarnDisableVoltage(QString &Warn, QString &TxDisable)
{
    const PairedRead pair{QStringLiteral("Tavo_GetWarnDisableVoltage"), RegisterId::WarnVoltage,
                          QStringLiteral("Warn"), RegisterId::TxDisableVoltage, QStringLiteral("TxDisable")};
    bool warnOk = false;
    // Once ReadPair succeeds both texts are logged and warnOk alone decides the result, so a false
    // warnOk returns false after the log line.
    if (!ReadPair(pair, Warn, TxDisable, warnOk))
        return false;
    LogLine(QStringLiteral(" Tavo_GetWarnDisableVoltage Warning: '%1', TxDisable: '%2'").arg(Warn, TxDisable));
    return warnOk;
}

// --- Writers ---------------------------------------------------------------

bool TavoRadio::Tavo_SetTxPowerLevel(const QString &PowerLevel)
{
    const int level = PowerLevelOf(PowerLevel);
    // An unrecognised label is refused before anything is sent.
    if (level < 0)
        return Rejected(QStringLiteral(" !Tavo_SetTxPowerLevel!? Bad power selection: '%1'").arg(PowerLevel));
    // The byte sent is the level 0 to 2, not the label's text.
    return WriteRegister(QStringLiteral("Tavo_SetTxPowerLevel"), RegisterId::TxPowerLevel, ByteValue(level));
}

bool TavoRadio::Tavo_SetLinkRate(int LR)
{
    // Link and UART rates share kHighestRateIndex as their top index; -1 fails through AtMost.
    if (!AtMost(LR, kHighestRateIndex))
        return Rejected(QStringLiteral(" !Tavo_SetLinkRate bad rate!?: %1").arg(LR));
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetLinkRate"), RegisterId::LinkRate, ByteValue(LR));
    // Logged after the write whether it succeeded or not; the caller learns the outcome only from
    // the return value. The UART, channel, protocol, work mode, FEC and interval setters do the
    // same.
    LogLine(QStringLiteral("Set Over-the-Air Link Rate to %1 bits-per-second.").arg(LinkRateBitsPerSecond(LR)));
    return ok;
}

bool TavoRadio::Tavo_SetUARTRate(int UR)
{
    if (!AtMost(UR, kHighestRateIndex))
        return Rejected(QStringLiteral(" !Tavo_SetUARTRate bad rate!?: %1").arg(UR));
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetUARTRate"), RegisterId::UartRate, ByteValue(UR));
    LogLine(QStringLiteral("Set UART Rate to %1 baud:").arg(UartRateBaud(UR)));
    return ok;
}

bool TavoRadio::Tavo_SetCurrentChannelNumber(int Channel)
{
    // A byte would carry -1 as 255: refused rather than sent wrapped.
    if (!AtMost(Channel, kHighestChannelNumber))
        return Rejected(QStringLiteral(" !Tavo_SetCurrentChannelNumber bad channel!?: %1").arg(Channel));
    const bool ok =
        WriteRegister(QStringLiteral("Tavo_SetCurrentChannelNumber"), RegisterId::CurrentChannel, ByteValue(Channel));
    LogLine(QStringLiteral("Set channel to %1").arg(Channel));
    return ok;
}

bool TavoRadio::Tavo_SetProtocol(int Protocol)
{
    // The signed test refuses numbers below kFirstProtocol, AtMost those above kLastProtocol.
    if (Protocol < kFirstProtocol || !AtMost(Protocol, kLastProtocol))
        return Rejected(QStringLiteral(" !Tavo_SetProtocol bad protocol selection!?: %1").arg(Protocol));
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetProtocol"), RegisterId::Protocol, ByteValue(Protocol));
    LogLine(QStringLiteral("Set protocol to %1 (%2)").arg(QString::number(Protocol), ProtocolName(Protocol)));
    return ok;
}

bool TavoRadio::Tavo_SetWorkMode(int Mode)
{
    // AtMost alone bounds the mode: -1 and anything above kHighestWorkMode are refused.
    if (!AtMost(Mode, kHighestWorkMode))
        return Rejected(QStringLiteral(" !Tavo_SetWorkMode bad mode selection!?: %1").arg(Mode));
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetWorkMode"), RegisterId::WorkMode, ByteValue(Mode));
    LogLine(QStringLiteral("Set WorkMode to %1 (%2)").arg(QString::number(Mode), WorkModeName(Mode)));
    return ok;
}

bool TavoRadio::Tavo_SetFEC(bool FEC)
{
    // A bool needs no range check: it always goes out as 1 or 0.
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetFEC"), RegisterId::Fec, ByteValue(FEC ? 1 : 0));
    LogLine(QStringLiteral("Set FEC to %1").arg(BoolToOnOff(FEC)));
    return ok;
}

bool TavoRadio::Tavo_SetFCCID(const QString &FCCID)
{
    // No check here: the text and its log prefix go straight to WriteText.
    return WriteText(QStringLiteral("Tavo_SetFCCID"), RegisterId::CallSign, FCCID, QStringLiteral("Set FCC ID to "));
}

bool TavoRadio::Tavo_SetFCCIDInterval(int Interval)
{
    if (!AtMost(Interval, kHighestCallSignInterval))
        return Rejected(QStringLiteral(" !Tavo_SetFCCIDInterval bad interval!?: %1").arg(Interval));
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetFCCIDInterval"), RegisterId::CallSignInterval,
                                  ByteValue(Interval));
    LogLine(QStringLiteral("Set FCC interval to %1").arg(Interval));
    return ok;
}

bool TavoRadio::Tavo_SetWarnVoltage(double V)
{
    // Written as a negated range test so NaN, for which every comparison is false, is refused too;
    // 99.9 is the highest value that passes.
    if (!(V >= 0 && V <= kHighestVolts))
        return Rejected(QStringLiteral(" !Tavo_SetWarnVoltage bad voltage!?: %1").arg(V));
    // VoltageText turns the number into text before WriteText sends it.
    return WriteText(QStringLiteral("Tavo_SetWarnVoltage"), RegisterId::WarnVoltage, VoltageText(V),
                     QStringLiteral("Set Warning Voltage to "));
}

bool TavoRadio::Tavo_SetTxDisableVoltage(double V)
{
    if (!(V >= 0 && V <= kHighestVolts))
        return Rejected(QStringLiteral(" !Tavo_SetTxDisableVoltage bad voltage!?: %1").arg(V));
    // Same range and NaN refusal as the warning voltage; only the register and the log prefix
    // differ.
    return WriteText(QStringLiteral("Tavo_SetTxDisableVoltage"), RegisterId::TxDisableVoltage, VoltageText(V),
                     QStringLiteral("Set Tx Disable Voltage to "));
}
