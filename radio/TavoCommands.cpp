// The wake-up and the register write of TavoRadio.
#include "radio/TavoRadio.h"

#include "radio/Frame.h"
#include "radio/HexText.h"
#include "radio/Payloads.h"
#include "radio/RegisterMap.h"
#include "radio/ValueEncoding.h"
#include "util/LogSink.h"
#include "util/Waits.h"

namespace {
// The line must stay quiet for this many seconds before the wake-up goes out; WaitForQuietLine
// drops what arrives meanwhile, so the bytes of an earlier exchange cannot pass for the wake-up's
// reply.
constexpr double kWakeUpPause = 0.25;
// Status letters compared at index 2 of a full acknowledgement by AcknowledgedWith.
constexpr char kProgrammingModeAccepted = 'c';
constexpr char kPasswordAccepted = 'a';

// Takes the payload by value so FrameCommand can finish the copy in place and the framed copy can
// be returned.
QByteArray Framed(QByteArray payload)
{
    FrameCommand(payload);
    return payload;
}

// A full acknowledgement carrying `status`; the short form is too short.
bool AcknowledgedWith(const QByteArray &reply, char status)
{
    // The size test also guards at(2); a reply of fewer than 7 bytes never counts as accepted,
    // whatever its third byte.
    return reply.size() >= 7 && reply.at(2) == status;
}
} // namespace

// Three transactions in a fixed order (wake-up, programming mode, password), each sent only after
// the one before succeeded; m_attentionFailure records how far the sequence got, for
// LastAttentionFailure.
bool TavoRadio::Wake(QByteArray &received)
{
    StatusLine(QStringLiteral("Get Radio's Attention"));
    LogLine(QStringLiteral("\r\n-----\r\n>Wakeup Interface<"));
    WaitForQuietLine(kWakeUpPause);
    // Both buffers are emptied so the wake-up's reply is judged on its own bytes and, on failure,
    // the caller sees nothing older.
    m_received.clear();
    received.clear();

    const QByteArray wakeUp = Framed(WakeUpPayload());
    if (!SendCommand(wakeUp, kAttentionReplyLength, received)) {
        LogLine(QStringLiteral(">>?? 01 Wakeup failed!"));
        m_attentionFailure = AttentionFailure::NoWakeReply;
        return false;
    }
    // Must come straight after the wake-up's SendCommand: it reads m_firstByteSeconds, which the
    // next transaction overwrites.
    MeasureRoundTrip(wakeUp.size());

    bool ready = false;
    // Set before the later steps, so any failure after the wake-up answered stays NotReady unless
    // a refusal is recognised below.
    m_attentionFailure = AttentionFailure::NotReady;
    LogLine(QStringLiteral(">Put device in programming mode<"));
    if (!SendCommand(Framed(ProgrammingModePayload()), kAttentionReplyLength, received)
        || !AcknowledgedWith(received, kProgrammingModeAccepted)) {
        LogLine(QStringLiteral(">>?? 02 Program mode selection failed!"));
    } else {
        LogLine(QStringLiteral("-Send password"));
        LogSecrets secrets;
        secrets.sentFrom = kPasswordOffsetInFrame;
        // The password plus its checksum byte are masked in the sent-bytes dump; with eight digits
        // that is 9 bytes from kPasswordOffsetInFrame.
        secrets.sentCount = m_password.size() + 1; // the checksum gives the digits away too
        const bool answered = SendCommand(Framed(PasswordPayload(m_password)), kAttentionReplyLength, received, secrets);
        ready = answered && AcknowledgedWith(received, kPasswordAccepted);
        // A whole acknowledgement that is not the acceptance is a refusal;
        // silence or a garbled reply is not.
        if (!ready && answered && received.size() >= 7 && received.at(0) == kSTX && received.at(1) == 'A')
            m_attentionFailure = AttentionFailure::PasswordRefused;
        LogLine(ready ? QStringLiteral("-Device is ready.") : QStringLiteral(">>?Password not accepted!"));
    }
    // Only a password acceptance clears the failure.
    if (ready)
        m_attentionFailure = AttentionFailure::None;
    StatusLine(QString());
    return ready;
}

// Repeats only the first step of Wake and leaves m_attentionFailure untouched; the reply is
// dropped with the local buffer.
bool TavoRadio::ProbeWake(double pause)
{
    LogLine(QStringLiteral("\r\n-----\r\n>Wakeup probe at %1 baud<").arg(m_baud));
    // A plain wait, not WaitForQuietLine: the pause does not grow while bytes keep arriving.
    WaitSeconds(pause);
    m_received.clear();
    QByteArray received;
    const QByteArray wakeUp = Framed(WakeUpPayload());
    if (!SendCommand(wakeUp, kAttentionReplyLength, received))
        return false;
    MeasureRoundTrip(wakeUp.size());
    return true;
}

// Builds the payload, logs its header when extended logging is on, frames it, then runs one
// transaction whose success is the result.
bool TavoRadio::SendWrite(const QString &operation, quint8 writeCode, const QByteArray &value, bool secretValue)
{
    StatusLine(QStringLiteral("SET: ") + operation);
    LogLine(QStringLiteral("\r\n\\\\ %1 //").arg(operation));
    QByteArray payload = WritePayload(writeCode, value);
    if (m_extendedLogging) {
        // Payload bytes 1 and 2 shown in hex as the count field.
        const QString countHex = HexBytes(payload.mid(1, 2));
        if (value.isEmpty()) {
            LogLine(QStringLiteral("Tavo_Set Payload before Checksum: 2, %1-2,  Values: 0, BytesOfData: 0").arg(countHex));
        } else {
            // For a 3-byte value this logs the count, then "-7,  Values: 1, BytesOfData: 3".
            LogLine(QStringLiteral("Tavo_Set Payload before Checksum %1-%2,  Values: 1, BytesOfData: %3")
                        .arg(countHex)
                        .arg(value.size() + 4)
                        .arg(value.size()));
        }
    }
    // Framing comes after the log lines, so they describe the payload before its checksum.
    FrameCommand(payload);

    LogSecrets secrets;
    // An empty value has nothing to hide, so nothing is masked even when secretValue is set.
    if (secretValue && !value.isEmpty()) {
        secrets.sentFrom = kWriteValueOffsetInFrame;
        secrets.sentCount = value.size() + 1; // with the checksum
    }
    QByteArray received;
    const bool ok = SendCommand(payload, kWriteReplyLength, received, secrets);
    // What follows the status letter is not known well enough to judge the
    // write by; a letter other than "a" is worth a line in the log.
    const qsizetype stx = received.indexOf(kSTX);
    // Only adds a log line: ok is decided by SendCommand alone, and the size test keeps at(stx +
    // 2) inside the reply.
    if (ok && stx >= 0 && received.size() > stx + 2 && received.at(stx + 1) == 'A' && received.at(stx + 2) != 'a') {
        LogLine(QStringLiteral(" %1 acknowledged with status '%2', not 'a'")
                    .arg(operation, AnsiToText(received.mid(stx + 2, 1))));
    }
    LogLine(ok ? QStringLiteral(" %1 OK").arg(operation) : QStringLiteral(" !%1 failed").arg(operation));
    StatusLine(QString());
    return ok;
}

bool TavoRadio::SaveSettings()
{
    // The radio writes its memory before it answers.
    m_extraReplyTime = kSaveSettingsExtraTime;
    // SendCommand reads m_extraReplyTime into its wait and then zeroes it, so only this write gets
    // the extra 2 s.
    const bool ok = SendWrite(QStringLiteral("Tavo_SaveSettings"),
                             static_cast<quint8>(Register(RegisterId::SaveSettings).write), QByteArray());
    // Logged whether or not the write succeeded.
    LogLine(QStringLiteral("Set Tavo_SaveSettings "));
    return ok;
}
