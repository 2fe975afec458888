/*
 * Writes a channel table as CSV text and reads one back. Writing puts a header line first, then
 * one line per channel that has a frequency. Reading takes records from ReadCsvRecords, drops a
 * leading header, checks each record's four fields and fills the table. Both give nothing on any
 * error: writing then returns no bytes, and reading returns an empty table, so only a file without
 * errors yields channels.
 */
#include "channels/ChannelCsv.h"

#include "config/RadioLimits.h"
#include "config/ValueText.h"
#include "util/CsvRecords.h"
#include "util/ShownText.h"
#include "util/TextHelpers.h"

#include <map>

namespace {

const QString kHeader = QStringLiteral("Channel,TX MHz,RX MHz,Bandwidth kHz");
constexpr int kFieldCount = 4;

bool IsHeader(const CsvRecord &record)
{
    return TrimBlanks(record.fields.value(0)).compare(QStringLiteral("Channel"), Qt::CaseInsensitive) == 0;
}

// A number in one of the file's decimal conventions, without grouping.
template <typename Reader, typename Value>
bool ReadNumber(const QString &text, const QList<QChar> &decimalMarks, Reader reader, Value &value)
{
    // Text holding a NUL character is refused before any reading.
    if (text.contains(QChar()))
        return false;
    // Each decimal mark is tried in turn with no group separator, and the first that reads wins.
    // With marks ',' and '.', both "461,025" and "461.025" read.
    for (QChar mark : decimalMarks) {
        NumberFormat format;
        format.DS = mark;
        format.TS = QChar();
        if (reader(text, format, value))
            return true;
    }
    return false;
}

bool ReadHz(const QString &text, const QList<QChar> &marks, quint64 &hz)
{
    hz = 0;
    if (TrimBlanks(text).isEmpty())
        return true;
    return ReadNumber(text, marks, ReadMHz, hz) && hz <= kHighestWireHz;
}

bool ReadBandwidth(const QString &text, const QList<QChar> &marks, quint8 &code)
{
    double khz = 0;
    if (!ReadNumber(text, marks, ReadDecimal, khz))
        return false;
    // Exact comparisons work here because 12.5 and 25 are exact in a double; "12.50" reads as 12.5
    // too.
    if (khz == 12.5) {
        code = kBandwidthCode12_5;
        return true;
    }
    if (khz == 25.0) {
        code = kBandwidthCode25;
        return true;
    }
    return false;
}

} // namespace

ChannelCsvWriting ChannelCsvBytes(const ChannelTable &table)
{
    ChannelCsvWriting result;
    QString text = kHeader + QStringLiteral("\r\n");
    for (int i = 0; i < table.count && i < kChannelCount; ++i) {
        const ChannelRecord &r = table.records[i];
        // Channels with neither frequency are empty slots and get no line.
        if (r.txHz == 0 && r.rxHz == 0)
            continue;
        QString bandwidth;
        if (r.bandwidth == kBandwidthCode25) {
            bandwidth = QStringLiteral("25");
        } else if (r.bandwidth == kBandwidthCode12_5) {
            bandwidth = QStringLiteral("12.5");
        } else {
            result.errors << QStringLiteral("Channel %1 has bandwidth code %2, which is neither 12.5 nor 25 kHz.")
                                 .arg(i + 1)
                                 .arg(r.bandwidth);
            // A bandwidth code with no kHz text is reported with its channel number. Once any
            // error is found, no bytes are returned.
            continue;
        }
        text += QStringLiteral("%1,%2,%3,%4\r\n").arg(i + 1).arg(PlainMHzText(r.txHz), PlainMHzText(r.rxHz), bandwidth);
    }
    if (result.errors.isEmpty())
        result.bytes = text.toUtf8();
    return result;
}

QString NothingToImportText()
{
    return QStringLiteral("The file holds no channel; there is nothing to import.");
}

ChannelCsvReading ReadChannelCsv(const QByteArray &bytes)
{
    ChannelCsvReading result;
    CsvRecords csv = ReadCsvRecords(bytes);
    result.errors = csv.errors;
    if (!csv.decoded)
        return result;
    // With semicolons between fields, a comma may be the decimal mark. With any other field
    // separator, only the point is taken.
    const QList<QChar> marks = csv.separator == QLatin1Char(';') ? QList<QChar>{QLatin1Char(','), QLatin1Char('.')}
                                                                  : QList<QChar>{QLatin1Char('.')};
    if (!csv.records.isEmpty() && IsHeader(csv.records.first()))
        csv.records.removeFirst();

    std::map<int, int> lineOfChannel;
    int channels = 0;
    for (const CsvRecord &record : csv.records) {
        const auto error = [&](const QString &what) { result.errors << CsvLineError(record.line, what); };
        QStringList fields = record.fields;
        // Trailing empty fields are dropped only down to four, so "1,461,461,25,," from a
        // spreadsheet still fits.
        while (fields.size() > kFieldCount && TrimBlanks(fields.last()).isEmpty())
            fields.removeLast();
        if (fields.size() != kFieldCount) {
            error(QStringLiteral("%1 fields where 4 belong (channel, TX MHz, RX MHz, bandwidth kHz).")
                      .arg(fields.size()));
            continue;
        }
        // Every four-field record counts here, even one that is rejected below. The first record
        // past kChannelCount ends the reading.
        if (++channels > kChannelCount) {
            error(QStringLiteral("more than %1 channels.").arg(kChannelCount));
            break;
        }
        qint64 number = 0;
        if (!ReadNumber(fields[0], {QLatin1Char('.')}, ReadWholeNumber, number) || number < 1
            || number > kChannelCount) {
            error(QStringLiteral("channel \"%1\" is not a channel number from 1 to %2.")
                      .arg(QuotedExcerpt(fields[0]))
                      .arg(kChannelCount));
            continue;
        }
        // The channel is marked as seen before its frequencies are checked. A later line for the
        // same number is therefore refused even when the first one had errors.
        const auto seen = lineOfChannel.find(int(number));
        if (seen != lineOfChannel.end()) {
            error(QStringLiteral("channel %1 is given a second time (first on line %2).").arg(number).arg(seen->second));
            continue;
        }
        lineOfChannel[int(number)] = record.line;
        ChannelRecord channel;
        bool ok = true;
        if (!ReadHz(fields[1], marks, channel.txHz)) {
            error(QStringLiteral("TX frequency \"%1\" is not a number of MHz the radio can take.")
                      .arg(QuotedExcerpt(fields[1])));
            ok = false;
        }
        if (!ReadHz(fields[2], marks, channel.rxHz)) {
            error(QStringLiteral("RX frequency \"%1\" is not a number of MHz the radio can take.")
                      .arg(QuotedExcerpt(fields[2])));
            ok = false;
        }
        // Neither frequency: an empty slot, a blank row, whatever bandwidth
        // it gives, none included.
        const bool emptySlot = ok && IsEmptySlot(channel);
        // A blank bandwidth passes only for an empty slot. Any other text that is neither 12.5 nor
        // 25 is an error, empty slot or not.
        if (!ReadBandwidth(fields[3], marks, channel.bandwidth) && !(emptySlot && TrimBlanks(fields[3]).isEmpty())) {
            error(QStringLiteral("bandwidth \"%1\" is neither 12.5 nor 25 kHz.").arg(QuotedExcerpt(fields[3])));
            ok = false;
        }
        if (!ok || emptySlot)
            continue;
        // Empty slots are neither stored nor counted; the count is the highest channel number
        // stored.
        result.table.records[number - 1] = channel;
        result.table.count = std::max(result.table.count, int(number));
    }
    // An import replaces the whole table: a file without a channel would
    // empty it.
    if (result.errors.isEmpty() && result.table.count == 0)
        result.errors << NothingToImportText();
    // One error anywhere empties the whole table, so the result holds all the file's channels or
    // none.
    if (!result.errors.isEmpty())
        result.table = ChannelTable();
    return result;
}
