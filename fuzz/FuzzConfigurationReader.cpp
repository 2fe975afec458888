#include "app/core/ConfigFileCommands.h"
#include "app/core/FormModel.h"
#include "util/NumberFormat.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

// Any file must be read to its end or to a reported stop without crashing or
// hanging, under either number format; channel lines never reach row 200,
// and the user's number format is back afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool commaDecimal = size > 0 && (data[0] & 1) != 0;
    const QChar ds = commaDecimal ? QLatin1Char(',') : QLatin1Char('.');
    const QChar ts = commaDecimal ? QLatin1Char('.') : QLatin1Char(',');
    SetNumberFormat(ds, ts);

    QBuffer in;
    in.setData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    in.open(QIODevice::ReadOnly);
    FormModel form;
    const std::optional<ConfigurationReadStop> stop = ApplyConfiguration(in, form);

    if (stop && (stop->line < 1 || !stop->error.endsWith(QLatin1String("is not a valid floating point value"))))
        __builtin_trap();
    if (form.Grid.RowTexts(ChannelGridModel::kLastChannelRow) != ChannelRowTexts{})
        __builtin_trap();
    if (CurrentNumberFormat().DS != ds || CurrentNumberFormat().TS != ts)
        __builtin_trap();
    return 0;
}
