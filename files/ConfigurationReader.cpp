/*
 * Parses a configuration file line by line into a RadioConfiguration and a set of channel rows.
 * ConfigurationLineReader sorts each trimmed line into nothing (blank or a ";" comment), a
 * KEY=value setting or a channel line, and keeps the row that the next unnumbered channel line
 * goes to. ReadConfigurationFile runs it over the whole device, applies settings through
 * ApplyConfigurationSetting and rejects a second SN line or a second line for one row. It turns
 * any VexrError into a ConfigurationReadError that carries the line number, and builds the channel
 * table only after the last line.
 */
#include "files/ConfigurationReader.h"

#include "config/RadioLimits.h"
#include "config/ValueText.h"
#include "files/ConfigurationWriter.h"
#include "files/FieldText.h"
#include "files/TextFileLines.h"
#include "util/Error.h"
#include "util/TextHelpers.h"
#include "util/ShownText.h"

#include <cmath>

namespace {
constexpr int kFirstRow = 1;
constexpr int kLastRow = kChannelCount;
constexpr quint64 kOneMHz = 1000000;
const QString kChannelSeparators = QStringLiteral(" ,\t");
// Files are written with "." as decimal point and read with "," as the group
// separator, so "1," (a row number followed by its comma) reads as 1.
const NumberFormat kFileFormat{QLatin1Char('.'), QLatin1Char(',')};

// Only called with 1 <= value <= 200.
int RoundHalfToEven(double value)
{
    const double whole = std::floor(value);
    const double rest = value - whole;
    int rounded = static_cast<int>(whole);
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 1.6 gives 2 as usual.
    if (rest > 0.5 || (rest == 0.5 && rounded % 2 != 0))
        ++rounded;
    return rounded;
}

// An empty field is 0 Hz.
quint64 FieldHz(const QString &field, const char *which)
{
    quint64 hz = 0;
    // An all-blank field skips ReadMHz and stays 0 Hz; for RX the caller then replaces it with TX.
    if (!TrimBlanks(field).isEmpty() && !ReadMHz(field, kFileFormat, hz)) {
        // Commas are stripped from the quoted text, since the file format reads them as group
        // separators.
        throw VexrError(QStringLiteral("%1 frequency '%2' is not a number of MHz the program can hold")
                            .arg(QLatin1String(which), QuotedExcerpt(ReplaceAll(field, QStringLiteral(","), QString()))));
    }
    return hz;
}

} // namespace

ConfigurationEntry ConfigurationLineReader::Read(const QString &rawLine)
{
    QString line = TrimBlanks(rawLine);
    if (line.isEmpty() || FirstChar(line) == QLatin1Char(';'))
        return {};
    // A line written "SN,value" is read as "SN=value"; the replacement applies wherever "SN,"
    // appears in the line.
    line = ReplaceAll(line, QStringLiteral("SN,"), QStringLiteral("SN="));
    // Any line that is not blank, not a comment and has no "=" is taken as a channel line, so
    // unrelated text fails there as an unreadable number.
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
    // Without a row number the line goes to the row after the previous channel line, starting at
    // 1.
    int row = m_nextRow;
    const QString firstField = NextField(line, kChannelSeparators);
    double first = 0;
    if (!ReadDecimal(firstField, kFileFormat, first)) {
        // The reason the file format has always given for this line.
        throw VexrError(QStringLiteral("'%1' is not a valid floating point value")
                            .arg(QuotedExcerpt(ReplaceAll(firstField, QStringLiteral(","), QString()))));
    }
    ChannelRecord channel;
    // A first number from 1 to 200 is a row number and TX follows it; anything else is TX itself.
    // "3, 461.025" names row 3, while "461.025, 461.025" goes to the next row, and 2.5 is rounded
    // half to even, to row 2.
    if (first >= kFirstRow && first <= kLastRow) {
        row = RoundHalfToEven(first);
        channel.txHz = FieldHz(NextField(line, kChannelSeparators), "TX");
    } else {
        channel.txHz = FieldHz(firstField, "TX");
    }
    channel.rxHz = FieldHz(NextField(line, kChannelSeparators), "RX");
    channel.bandwidth = FileBandwidthCode(NextField(line, kChannelSeparators));
    // The file format's shorthand: no receive frequency means the transmit one.
    if (channel.rxHz < kOneMHz)
        channel.rxHz = channel.txHz;
    // The check follows the parse, so the m_nextRow of 201 left by a row-200 line rejects the next
    // unnumbered channel line.
    if (row < kFirstRow || row > kLastRow)
        throw VexrError(QStringLiteral("a channel line beyond row %1").arg(kLastRow));
    // A numbered line resets the sequence: after row 10, an unnumbered line goes to row 11.
    m_nextRow = row + 1;
    ConfigurationEntry entry;
    entry.kind = ConfigurationEntry::Kind::Channel;
    entry.row = row;
    entry.channel = channel;
    return entry;
}

ChannelTable ConfigurationFileRead::Table() const
{
    ChannelTable table;
    for (int i = 0; i < kChannelCount; ++i) {
        if (rows[i]) {
            table.records[i] = *rows[i];
            // count ends after the last named row that carries a frequency; named all-zero rows
            // past it are copied but lie beyond count.
            if (rows[i]->txHz != 0 || rows[i]->rxHz != 0)
                table.count = i + 1;
        }
    }
    return table;
}

std::optional<ConfigurationReadError> ReadConfigurationFile(QIODevice &in, ConfigurationFileRead &read)
{
    // Resetting here leaves nothing from an earlier read in the same object; on an error return,
    // read holds what was gathered up to the failing line.
    read = ConfigurationFileRead{};
    ConfigurationLineReader reader;
    TextLineReader lines(in);
    QString line;
    int lineNumber = 0;
    int channelLines = 0;
    // The line that named each row, since the table was last emptied.
    std::array<int, kChannelCount> lineOfRow{};
    bool recognised = false;
    bool serialSeen = false;
    const auto stop = [&](const QString &reason) {
        return ConfigurationReadError{lineNumber, QStringLiteral("%1: \"%2\"").arg(reason, QuotedExcerpt(TrimBlanks(line)))};
    };
    while (lines.Next(line)) {
        ++lineNumber;
        ConfigurationEntry entry;
        try {
            entry = reader.Read(line);
            switch (entry.kind) {
            case ConfigurationEntry::Kind::Nothing:
                break;
            case ConfigurationEntry::Kind::Setting:
                if (entry.key == QLatin1String("SN")) {
                    if (serialSeen)
                        return stop(QStringLiteral("a second SN line; a file holds one radio"));
                    serialSeen = true;
                    recognised = true;
                    // An SN line drops the rows and line numbers gathered from earlier channel
                    // lines, so a row given before SN may be given again after it; channelLines is
                    // not reset, so the 200-line limit counts every channel line.
                    read.replacesTable = true;
                    read.rows = {};
                    lineOfRow = {};
                    read.configuration.identity.serialNumber = entry.value;
                } else if (ApplyConfigurationSetting(read.configuration, entry.key, entry.value)) {
                    recognised = true;
                    if (entry.value.isEmpty())
                        read.emptyValues << entry.key;
                }
                break;
            case ConfigurationEntry::Kind::Channel:
                if (++channelLines > kChannelCount)
                    return stop(QStringLiteral("more than %1 channel lines").arg(kChannelCount));
                recognised = true;
                // Which of two lines for one row was meant cannot be told.
                if (const int first = lineOfRow[size_t(entry.row - 1)]) {
                    return stop(QStringLiteral("row %1 is given a second time (first on line %2)")
                                    .arg(entry.row)
                                    .arg(first));
                }
                // Line numbers start at 1, so a stored 0 marks a row not yet named, as the test
                // above relies on.
                lineOfRow[size_t(entry.row - 1)] = lineNumber;
                read.rows[entry.row - 1] = entry.channel;
                break;
            }
        } catch (const VexrError &e) {
            // An error raised while handling the line, by the line reader or by
            // ApplyConfigurationSetting, stops the read with that line's number.
            return stop(e.Message());
        }
    }
    // line still holds the last line read, so a missing final line end is reported only when that
    // line has content.
    if (!lines.LastLineEnded() && !TrimBlanks(line).isEmpty())
        read.unendedLastLine = lineNumber;
    if (!recognised) {
        return ConfigurationReadError{std::max(lineNumber, 1),
                                      QStringLiteral("no setting and no channel line found; this is not a radio "
                                                     "configuration file")};
    }
    // With no SN line and no channel line, the channel table stays as the fresh configuration had
    // it.
    if (read.replacesTable || channelLines > 0)
        read.configuration.channels = read.Table();
    return std::nullopt;
}
