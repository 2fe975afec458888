#include "files/ConfigurationReader.h"

#include "files/FieldText.h"
#include "files/StrictFloat.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <cmath>

namespace {
constexpr int kFirstRow = 1;
constexpr int kLastRow = 199;
const QString kChannelSeparators = QStringLiteral(" ,\t");

// The number readers follow the current number format; while a file's
// numbers are read it is the file's own.
class FileNumberFormat {
public:
    FileNumberFormat()
        : m_saved(CurrentNumberFormat())
    {
        SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    }
    ~FileNumberFormat() { SetNumberFormat(m_saved.DS, m_saved.TS); }
    FileNumberFormat(const FileNumberFormat &) = delete;
    FileNumberFormat &operator=(const FileNumberFormat &) = delete;

private:
    NumberFormat m_saved;
};

// Only called with 1 <= value <= 199.
int RoundHalfToEven(double value)
{
    const double whole = std::floor(value);
    const double rest = value - whole;
    int rounded = static_cast<int>(whole);
    if (rest > 0.5 || (rest == 0.5 && rounded % 2 != 0))
        ++rounded;
    return rounded;
}
} // namespace

ConfigurationEntry ConfigurationLineReader::Read(const QString &rawLine)
{
    QString line = TrimBlanks(rawLine);
    if (line.isEmpty() || FirstChar(line) == QLatin1Char(';'))
        return {};
    line = ReplaceAll(line, QStringLiteral("SN,"), QStringLiteral("SN="));
    if (!line.contains(QLatin1Char('=')))
        return ReadChannel(line);
    ConfigurationEntry entry;
    entry.kind = ConfigurationEntry::Kind::Setting;
    entry.key = UpperCaseAscii(NextField(line, QStringLiteral("=")));
    entry.value = TrimBlanks(line);
    return entry;
}

ConfigurationEntry ConfigurationLineReader::ReadChannel(QString line)
{
    int row = m_nextRow;
    double tx = 0;
    double rx = 0;
    double bandwidth = 12.5;
    {
        const FileNumberFormat fileFormat;
        const double first = TextToFloatStrict(NextField(line, kChannelSeparators));
        if (first >= kFirstRow && first <= kLastRow) {
            row = RoundHalfToEven(first);
            tx = TolerantFloat(NextField(line, kChannelSeparators), 0);
        } else {
            tx = first;
        }
        rx = TolerantFloat(NextField(line, kChannelSeparators), 0);
        if (FirstChar(NextField(line, kChannelSeparators)) == QLatin1Char('2'))
            bandwidth = 25;
    }
    if (rx < 1)
        rx = tx;
    m_nextRow = row;
    if (row < kFirstRow || row > kLastRow)
        return {};
    m_nextRow = row + 1;
    ConfigurationEntry entry;
    entry.kind = ConfigurationEntry::Kind::Channel;
    entry.row = row;
    entry.tx = FloatToGrouped(tx, 6);
    entry.rx = FloatToGrouped(rx, 6);
    entry.bandwidth = FloatToGrouped(bandwidth, 1);
    return entry;
}
