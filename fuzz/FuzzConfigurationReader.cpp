#include "files/ConfigurationReader.h"
#include "util/NumberFormat.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

// Any file must be read to its end or to a reported stop without crashing or
// hanging, under either number format; a file taken whole never names more
// channel lines than the table holds, and the user's number format is left
// alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool commaDecimal = size > 0 && (data[0] & 1) != 0;
    const QChar ds = commaDecimal ? QLatin1Char(',') : QLatin1Char('.');
    const QChar ts = commaDecimal ? QLatin1Char('.') : QLatin1Char(',');
    SetNumberFormat(ds, ts);

    QBuffer in;
    in.setData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    in.open(QIODevice::ReadOnly);
    ConfigurationFileRead read;
    const std::optional<ConfigurationReadError> error = ReadConfigurationFile(in, read);

    if (error && (error->line < 1 || error->reason.isEmpty()))
        __builtin_trap();
    if (!error && read.configuration.channels.IsKnown()) {
        const ChannelTable &table = read.configuration.channels.Value();
        if (table.count < 0 || table.count > kChannelCount)
            __builtin_trap();
    }
    if (CurrentNumberFormat().DS != ds || CurrentNumberFormat().TS != ts)
        __builtin_trap();
    return 0;
}
