#include "files/PerRadioTable.h"
#include "radio/ComPorts.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

// Any bytes are read to an answer without crashing or hanging. A refusal
// names a line of the input for each problem (or says the table is empty)
// and hands back no rows; a table taken names each radio once, and each row
// is found again by the radio it names.
namespace {
constexpr size_t kLongestFile = 64 * 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kLongestFile)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PerRadioTableReading reading = ReadPerRadioTable(bytes);
    if (!reading.errors.isEmpty()) {
        static const QRegularExpression lineError(QStringLiteral("^Line ([0-9]+): \\S"));
        const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
        for (const QString &error : reading.errors) {
            if (error.startsWith(QStringLiteral("The table is empty")))
                continue;
            const QRegularExpressionMatch match = lineError.match(error);
            if (!match.hasMatch() || match.captured(1).toLongLong() < 1 || match.captured(1).toLongLong() > lines)
                __builtin_trap();
        }
        return 0;
    }
    const PerRadioTable &table = reading.table;
    if (table.keys.isEmpty())
        __builtin_trap();
    for (const PerRadioRow &row : table.rows) {
        const bool numberOutOfRange =
            row.port.IsCom() && (row.port.ComNumber() < 1 || row.port.ComNumber() > kHighestPortNumber);
        if (table.bySerialNumber ? row.serialNumber.isEmpty() : (row.port.IsNone() || numberOutOfRange))
            __builtin_trap();
        if (table.RowFor(row.port, row.serialNumber) != &row)
            __builtin_trap();
        // Over a configuration that sets nothing, a row gives its own values
        // and nothing else.
        if (!(WithRowValues(RadioConfiguration{}, row).settings == row.values))
            __builtin_trap();
    }
    return 0;
}
