#include "channels/ChannelCsv.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

// Any bytes are read to an answer without crashing or hanging. A refusal
// names a line of the input for each problem, or says the input holds no
// channel, and hands back no channels; a
// table taken holds only what the radio can carry and comes back unchanged
// through the writer and the reader.
namespace {
// 200 channels take about 10 KB; longer inputs only repeat lines.
constexpr size_t kLongestFile = 64 * 1024;

bool ValidTable(const ChannelTable &table)
{
    if (table.count < 0 || table.count > kChannelCount)
        return false;
    for (int i = 0; i < table.count; ++i) {
        const ChannelRecord &r = table.records[i];
        if (r.txHz > kHighestWireHz || r.rxHz > kHighestWireHz)
            return false;
        if ((r.txHz != 0 || r.rxHz != 0) && r.bandwidth != kBandwidthCode25 && r.bandwidth != kBandwidthCode12_5)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kLongestFile)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ChannelCsvReading reading = ReadChannelCsv(bytes);

    if (!reading.errors.isEmpty() && reading.table.count != 0)
        __builtin_trap();
    if (reading.errors == QStringList{NothingToImportText()})
        return 0;
    if (!reading.errors.isEmpty()) {
        static const QRegularExpression lineError(QStringLiteral("^Line ([0-9]+): \\S"));
        const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
        for (const QString &error : reading.errors) {
            const QRegularExpressionMatch match = lineError.match(error);
            if (!match.hasMatch() || match.captured(1).toLongLong() < 1 || match.captured(1).toLongLong() > lines)
                __builtin_trap();
        }
        return 0;
    }
    if (!ValidTable(reading.table))
        __builtin_trap();
    const ChannelCsvWriting written = ChannelCsvBytes(reading.table);
    if (!written.errors.isEmpty())
        __builtin_trap();
    const ChannelCsvReading again = ReadChannelCsv(written.bytes);
    if (!again.errors.isEmpty() || again.table != reading.table)
        __builtin_trap();
    return 0;
}
