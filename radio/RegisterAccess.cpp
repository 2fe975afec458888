// The register read and write that every operation of TavoRadio on a
// register is made of.
#include "radio/TavoRadio.h"

#include "radio/Frame.h"
#include "radio/Payloads.h"
#include "radio/ValueEncoding.h"
#include "util/LogSink.h"

namespace {
// What the log shows in place of a secret value.
const QString kMaskedValue = QStringLiteral("********");
} // namespace

void TavoRadio::BeginRead(const QString &op)
{
    StatusLine(QStringLiteral(" %1 ").arg(op));
    LogLine(QStringLiteral("\r\n\\\\ %1 //").arg(op));
}

bool TavoRadio::ReadRegister(RegisterId id, QByteArray &R)
{
    const RegisterInfo &reg = Register(id);
    QByteArray request = ReadRequestPayload(reg.read);
    FrameCommand(request);
    return Tavo_SendCmd(request, reg.replyBudget, R) && IsReadReplyFor(R, reg.read);
}

bool TavoRadio::ReadFailed(const QString &failureLine)
{
    LogLine(failureLine);
    return false;
}

bool TavoRadio::ReadByte(const QString &op, RegisterId id, quint8 &value)
{
    BeginRead(op);
    QByteArray R;
    if (!ReadRegister(id, R))
        return ReadFailed(QStringLiteral(" !%1 failed!").arg(op));
    value = ReplyByte(R);
    return true;
}

bool TavoRadio::ReadText(const QString &op, RegisterId id, QString &value)
{
    BeginRead(op);
    QByteArray R;
    if (!ReadRegister(id, R))
        return ReadFailed(QStringLiteral(" !%1 failed!").arg(op));
    value = AnsiToText(ReplyTextBytes(R));
    return true;
}

bool TavoRadio::ReadTextLogged(const QString &op, RegisterId id, QString &value)
{
    if (!ReadText(op, id, value))
        return false;
    LogLine(QStringLiteral(" %1: '%2'").arg(op, Register(id).secret ? kMaskedValue : value));
    return true;
}

bool TavoRadio::ReadPair(const PairedRead &pair, QString &first, QString &second, bool &firstOk)
{
    first.clear();
    second.clear();
    BeginRead(pair.op);
    QByteArray R;
    firstOk = ReadRegister(pair.first, R);
    if (firstOk)
        first = AnsiToText(ReplyTextBytes(R));
    else
        LogLine(QStringLiteral(" !%1 %2 failed!").arg(pair.op, pair.firstName));
    if (!ReadRegister(pair.second, R))
        return ReadFailed(QStringLiteral(" !%1 %2 failed!").arg(pair.op, pair.secondName));
    second = AnsiToText(ReplyTextBytes(R));
    return true;
}

bool TavoRadio::Rejected(const QString &message)
{
    LogLine(message);
    return false;
}

bool TavoRadio::WriteRegister(const QString &title, RegisterId id, const QByteArray &value)
{
    const RegisterInfo &reg = Register(id);
    return Tavo_Set(title, static_cast<quint8>(reg.write), value, reg.secret);
}

bool TavoRadio::WriteText(const QString &title, RegisterId id, const QString &text, const QString &confirmation)
{
    const RegisterInfo &reg = Register(id);
    const QByteArray value = TextValue(text, reg.maxTextLength);
    const bool ok = WriteRegister(title, id, value);
    LogLine(confirmation + (reg.secret ? kMaskedValue : AnsiToText(value)));
    return ok;
}
