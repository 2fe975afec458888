// The one read and the one write of a register value that every setting,
// identity and network-bridge value goes through, driven by RegisterMap.
#include "radio/TavoRadio.h"

#include "radio/Frame.h"
#include "radio/Payloads.h"
#include "radio/ValueEncoding.h"
#include "util/LogSink.h"

namespace {
// What the log shows in place of a secret value.
const QString kMaskedValue = QStringLiteral("********");

// A log text of the map with "%1" the value and "%2" its name. The name is
// put in first: a value is the radio's or the user's text and may itself
// hold "%2".
QString Filled(const char *text, const QString &value, const QString &name)
{
    QString line = QLatin1String(text);
    line.replace(QLatin1String("%2"), name);
    // Every occurrence is replaced, and a text without "%1" leaves the value out, as the power
    // level's "%2" does.
    line.replace(QLatin1String("%1"), value);
    return line;
}

// What the log calls a register in a refusal.
QString OperationOf(const RegisterInfo &reg, bool write)
{
    // A write without a write name logs the read name, and a register without a read name logs its
    // write name, as with "Tavo_SaveSettings".
    const char *op = write && reg.writeOp != nullptr ? reg.writeOp : reg.readOp;
    return QLatin1String(op != nullptr ? op : reg.writeOp);
}

// Tested unsigned from the lowest, so that -1 is too large whatever the
// range.
bool Within(int value, const RegisterInfo &reg)
{
    // With highest 999, a value of 1000 is refused.
    return value >= reg.lowest && static_cast<unsigned>(value) <= static_cast<unsigned>(reg.highest);
}
} // namespace

void TavoRadio::BeginRead(const QString &op)
{
    StatusLine(QStringLiteral(" %1 ").arg(op));
    LogLine(QStringLiteral("\r\n\\\\ %1 //").arg(op));
}

bool TavoRadio::RequestRegister(RegisterId id, QByteArray &received)
{
    const RegisterInfo &reg = Register(id);
    // The "R" 01 letter request is framed in place. The reply counts only if it answers that same
    // read letter, so a reply meant for another register fails.
    QByteArray request = ReadRequestPayload(reg.read);
    FrameCommand(request);
    return SendCommand(request, reg.replyBudget, received) && IsReadReplyFor(received, reg.read);
}

bool TavoRadio::ReadFailed(const QString &failureLine)
{
    LogLine(failureLine);
    return false;
}

bool TavoRadio::ReadValue(RegisterId id, RegisterReading &reading)
{
    const RegisterInfo &reg = Register(id);
    const QString op = OperationOf(reg, false);
    // Registers with no read letter (SaveSettings) or no read text (ChannelTable) are refused
    // before anything is sent.
    if (reg.read == 0 || reg.readShown == nullptr)
        return Rejected(QStringLiteral(" !%1: not a value register!").arg(op));
    BeginRead(op);
    QByteArray received;
    if (!RequestRegister(id, received))
        return ReadFailed(QStringLiteral(" !%1 failed!").arg(op));
    QString shown;
    switch (reg.value) {
    case RegisterValue::Byte:
    case RegisterValue::Word:
        // Only Byte and Word readings set `number`; text readings leave it as it was and set
        // `text`.
        reading.number = reg.value == RegisterValue::Byte ? ReplyByte(received) : ReplyWord(received);
        shown = QString::number(reading.number);
        break;
    default:
        reading.text = AnsiToText(ReplyTextBytes(received));
        // `reading` keeps the secret in clear; only the log shows the mask.
        shown = reg.secret ? kMaskedValue : reading.text;
        break;
    }
    // For a LinkRate reading, "%1 (%2 bps)" shows the index followed by its bits per second.
    LogLine(QStringLiteral(" %1: ").arg(op) + Filled(reg.readShown, shown, RegisterValueNameOf(reg.name, reading.number)));
    return true;
}

bool TavoRadio::ReadValuePair(RegisterPair pair, QString &first, QString &second)
{
    const RegisterPairInfo &p = RegisterPairOf(pair);
    const QString op = QLatin1String(p.op);
    first.clear();
    second.clear();
    BeginRead(op);
    QByteArray received;
    // A failed first request is logged and its value left empty, but the second is still asked
    // for.
    const bool firstOk = RequestRegister(p.first, received);
    if (firstOk)
        first = AnsiToText(ReplyTextBytes(received));
    else
        LogLine(QStringLiteral(" !%1 %2 failed!").arg(op, QLatin1String(p.firstName)));
    if (!RequestRegister(p.second, received))
        return ReadFailed(QStringLiteral(" !%1 %2 failed!").arg(op, QLatin1String(p.secondName)));
    second = AnsiToText(ReplyTextBytes(received));
    LogLine(QString(QLatin1String(p.shown)).arg(first, second));
    // True only when both reads succeeded; a failed second read returns false without the pair
    // line.
    return firstOk;
}

bool TavoRadio::Rejected(const QString &message)
{
    LogLine(message);
    return false;
}

bool TavoRadio::WriteValue(RegisterId id, int number)
{
    const RegisterInfo &reg = Register(id);
    const bool byte = reg.value == RegisterValue::Byte;
    // A write code of zero marks a register whose value belongs to the radio.
    if (reg.write == 0)
        return Rejected(QStringLiteral(" !%1: the radio's own value, never written!").arg(OperationOf(reg, true)));
    // Only Byte and Voltage registers take a number; Word, Text and Channels are refused here.
    if (!byte && reg.value != RegisterValue::Voltage)
        return Rejected(QStringLiteral(" !%1: not a number register!").arg(OperationOf(reg, true)));
    if (byte) {
        if (!Within(number, reg))
            return Rejected(QString(QLatin1String(reg.refusal)).arg(number));
        return WriteRegister(reg, ByteValue(number), QString::number(number), number);
    }
    // Voltage numbers are tenths of a volt: 125 is sent as the text for 12.5, and 1000 is refused
    // with 100 shown.
    const double volts = number / 10.0;
    if (!Within(number, reg))
        return Rejected(QString(QLatin1String(reg.refusal)).arg(volts));
    const QByteArray value = TextValue(VoltageText(volts), reg.maxTextLength);
    // The log shows the bytes actually sent, decoded back to text, so any cut is visible.
    return WriteRegister(reg, value, AnsiToText(value), number);
}

bool TavoRadio::WriteValue(RegisterId id, const QString &text)
{
    const RegisterInfo &reg = Register(id);
    if (reg.write == 0)
        return Rejected(QStringLiteral(" !%1: the radio's own value, never written!").arg(OperationOf(reg, true)));
    if (reg.value != RegisterValue::Text)
        return Rejected(QStringLiteral(" !%1: not a text register!").arg(OperationOf(reg, true)));
    const QByteArray value = TextValue(text, reg.maxTextLength);
    // Number 0 goes with the value name None, so nothing is put in "%2".
    return WriteRegister(reg, value, AnsiToText(value), 0);
}

bool TavoRadio::WriteRegister(const RegisterInfo &reg, const QByteArray &value, const QString &shown, int number)
{
    // The confirmation is logged whether or not the write succeeded, masked for secret registers;
    // the result is SendWrite's.
    const bool ok = SendWrite(QLatin1String(reg.writeOp), static_cast<quint8>(reg.write), value, reg.secret);
    if (reg.confirmation != nullptr)
        LogLine(Filled(reg.confirmation, reg.secret ? kMaskedValue : shown, RegisterValueNameOf(reg.name, number)));
    return ok;
}
