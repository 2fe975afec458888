// The channel table travels whole: one read of "r", one write of "q".
#include "radio/TavoRadio.h"

#include "radio/ChannelWire.h"
#include "radio/HexText.h"
#include "radio/ValueEncoding.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <algorithm>

namespace {
constexpr int kChannelNumberWidth = 3;

QString ChannelNumber(int i)
{
    return IntToZeroPadded(i, kChannelNumberWidth);
}

QString Hz(quint64 frequency)
{
    return IntToGrouped(static_cast<qint64>(frequency));
}
} // namespace

// Clears the whole table, fetches the channel register, reads the counts with ChannelTableOf and
// decodes one 9-byte record per channel. A failed request or a truncated table returns through
// ReadFailed. channelCount is assigned only at the end, so a failed read leaves the caller's count
// untouched.
bool TavoRadio::ReadChannelTable(ChannelRecords &records, int &channelCount)
{
    const QString op = QStringLiteral("Tavo_GetChannels");
    StatusLine(QStringLiteral(" %1 ").arg(op));
    // Before anything is sent: a failed read leaves no channels behind.
    records.fill(ChannelRecord{});
    LogLine(QStringLiteral("\r\n\\\\ %1 //").arg(op));

    QByteArray reply;
    if (!RequestRegister(RegisterId::ChannelTable, reply))
        return ReadFailed(QStringLiteral(" !%1 failed!").arg(op));

    const ChannelTableReply table = ChannelTableOf(reply);
    // The uncapped count is kept: a payload of 2250 bytes announces 250 channels, though only 200
    // are decoded.
    m_lastAnnouncedChannels = table.announced;
    if (ExtendedLogging()) {
        // Bytes 7-8 of the reply are the payload count P.
        LogLine(QStringLiteral("GetChannels: PayloadCnt %1-%2  ChnCnt %3")
                    .arg(HexBytes(reply.mid(7, 2)))
                    .arg(table.payloadCount)
                    .arg(table.announced));
    }
    if (table.announced > kChannelCount)
        LogLine(QStringLiteral("!!! Returned channel count exceeds 200! %1").arg(table.announced));
    // A table cut short in transit must not reach the grid as if whole.
    if (table.Truncated()) {
        LogLine(QStringLiteral("!!! Channel table truncated: %1 channels need %2 bytes, only %3 received.")
                    .arg(table.count)
                    .arg(table.count * kChannelRecordBytes)
                    .arg(table.present));
        return ReadFailed(QStringLiteral(" !%1 failed!").arg(op));
    }

    LogLine(QStringLiteral(" ** Frequency Assignments **"));
    // Only the first `count` slots are filled; with count 3, slots 3 to 199 stay the empty records
    // of the fill above.
    for (int i = 0; i < table.count; ++i) {
        // Record i starts 9·i bytes after the value offset, so channel 2 starts 18 bytes in.
        const qsizetype at = kReadValueOffset + qsizetype(i) * kChannelRecordBytes;
        const ChannelRecord record = ChannelRecordAt(reply, at);
        records[i] = record;
        LogLine(QStringLiteral("  Ch %1  Tx[%2: %3]  Rx[%4: %5]  Bw[%6: %7]")
                    .arg(ChannelNumber(i), HexBytes(reply.mid(at, 4)), Hz(record.txHz), HexBytes(reply.mid(at + 4, 4)),
                         Hz(record.rxHz), QString::number(record.bandwidth), BandwidthLogText(record.bandwidth)));
    }
    channelCount = table.count;
    LogLine(QStringLiteral(" %1: number of channels %2").arg(op).arg(channelCount));
    return true;
}

// Checks every frequency before anything is built, so a refused table sends nothing at all. It
// then joins the 9-byte records of the first `count` channels and returns the result of SendWrite.
// A count of 0 or below still sends a write with an empty value.
bool TavoRadio::WriteChannelTable(const ChannelRecords &records, int channelCount)
{
    // Never beyond the table, whatever the caller passes.
    const int count = std::clamp(channelCount, 0, kChannelCount);
    // Only 32 bits of each frequency travel: a larger one would arrive as
    // another frequency, so the whole table is refused instead.
    for (int i = 0; i < count; ++i) {
        if (!FitsOnWire(records[i]))
            return Rejected(QStringLiteral(" !Tavo_SetChannels frequency too large on channel %1!?").arg(i));
    }
    LogLine(QStringLiteral("Tavo_SetChannels: Translation::"));
    QByteArray value;
    // Each channel adds exactly kChannelRecordBytes, so a single reservation covers the whole
    // value.
    value.reserve(qsizetype(count) * kChannelRecordBytes);
    for (int i = 0; i < count; ++i) {
        const ChannelRecord &record = records[i];
        const QByteArray bytes = ChannelRecordBytes(record);
        value.append(bytes);
        LogLine(QStringLiteral("  Ch %1  Tx[%2]  Rx[%3]  BW[%4]  Msg['%5']")
                    .arg(ChannelNumber(i), Hz(record.txHz), Hz(record.rxHz), BandwidthLogText(record.bandwidth),
                         HexBytes(bytes)));
    }
    const bool ok = SendWrite(QStringLiteral("Tavo_SetChannels"),
                             static_cast<quint8>(Register(RegisterId::ChannelTable).write), value);
    LogLine(QStringLiteral("Sent %1 channels to radio.").arg(count));
    return ok;
}
