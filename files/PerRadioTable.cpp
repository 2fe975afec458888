/*
 * Reads a per-radio CSV table and lays its rows over configurations. ReadPerRadioTable decodes the
 * records, lets ReadHeader fix the naming column and the keys, then checks each row's name and
 * each cell. A cell is checked by applying it alone to a blank configuration, and the result is
 * merged into the row with Overlay. WithRowValues later uses the same Overlay to put a row over a
 * loaded configuration. Errors pile up rather than stop the reading, so one pass reports every
 * problem.
 */
#include "files/PerRadioTable.h"

#include "files/ConfigurationReader.h"
#include "util/CsvRecords.h"
#include "util/Error.h"
#include "util/ShownText.h"
#include "files/FieldText.h"
#include "files/ConfigurationFileKeys.h"
#include "config/SettingsCatalogue.h"
#include "radio/ComPorts.h"
#include "radio/ValueTables.h"
#include "util/TextHelpers.h"

#include <optional>

namespace {

// A key that names no setting is not a flag.
bool IsFlagKey(const QString &key)
{
    const SettingRow *row = SettingRowByFileKey(key);
    return row != nullptr && row->kind == SettingKind::Flag;
}

// The caller passes trimmed text. toUpper makes the match ignore case, so "yes" and "Yes" both
// count. Any other word gives nullopt, never false.
std::optional<bool> FlagWord(const QString &text)
{
    static const QStringList kYes{QStringLiteral("Y"), QStringLiteral("YES"), QStringLiteral("ON"),
                                  QStringLiteral("1"), QStringLiteral("TRUE")};
    static const QStringList kNo{QStringLiteral("N"), QStringLiteral("NO"), QStringLiteral("OFF"),
                                 QStringLiteral("0"), QStringLiteral("FALSE")};
    const QString word = text.toUpper();
    if (kYes.contains(word))
        return true;
    if (kNo.contains(word))
        return false;
    return std::nullopt;
}

// The values a row gives laid over `c`: each one given replaces c's, and
// any bridge value marks `c` as a configuration with a bridge.
void Overlay(RadioConfiguration &c, const RadioSettings &values, const NetworkBridge &network)
{
    // Wraps the values in a configuration of their own so that HasBridgeValues and SlotOf can read
    // them the same way as c.
    RadioConfiguration given;
    given.settings = values;
    given.network = network;
    // Only ever sets enabled; a row without bridge values never clears a bridge that c already
    // has.
    if (HasBridgeValues(given))
        c.network.enabled = true;
    for (const SettingRow &row : SettingRows())
        SlotOf(c, row).TakeKnown(SlotOf(given, row));
}

// The keys a row may set: the settings an upload writes. SN names the
// radio and cannot be one of its values.
const QStringList &SettingKeys()
{
    // Built on the first call and shared afterwards.
    static const QStringList keys = SettingFileKeys();
    return keys;
}

// The list a key's value is picked from; null for the other keys.
const QStringList *ListOf(const QString &key)
{
    const SettingRow *row = SettingRowByFileKey(key);
    // Null also for a known key whose row has no labels.
    return row != nullptr && row->labels != nullptr ? &row->labels() : nullptr;
}

// The list entries a value names. A file picks the first entry that holds
// the value's text, so "2" for OUTPOWER picks "1 - Medium (20-watts)"; a
// file from the program always names the whole entry, a cell typed by hand
// may not, and must not send a value the user did not mean.
QStringList EntriesNamed(const QStringList &list, const QString &value)
{
    QStringList named;
    for (const QString &entry : list) {
        // A case-insensitive substring match on the trimmed value. An empty value would name every
        // entry, but the caller skips empty cells before this.
        if (entry.contains(TrimBlanks(value), Qt::CaseInsensitive))
            named << entry;
    }
    return named;
}

// Reads the header; the errors say what is wrong with it.
QStringList ReadHeader(const CsvRecord &header, PerRadioTable &table)
{
    QStringList errors;
    // The first column is matched after trimming and ignoring case, so " sn" counts as SN.
    const QString first = UpperCaseAscii(TrimBlanks(header.fields.value(0)));
    if (first == QLatin1String("SN"))
        table.bySerialNumber = true;
    else if (first == QLatin1String("PORT"))
        table.bySerialNumber = false;
    else
        errors << CsvLineError(header.line, QStringLiteral("the first column must be SN or PORT, not \"%1\".")
                                             .arg(QuotedExcerpt(header.fields.value(0))));
    // Reading goes on after a bad first column so that one pass reports every header problem.
    for (qsizetype i = 1; i < header.fields.size(); ++i) {
        const QString key = UpperCaseAscii(TrimBlanks(header.fields.at(i)));
        if (!SettingKeys().contains(key)) {
            errors << CsvLineError(header.line, QStringLiteral("column %1 \"%2\" is not a setting of a configuration "
                                                            "file (%3).")
                                                 .arg(i + 1)
                                                 .arg(QuotedExcerpt(header.fields.at(i)),
                                                      SettingKeys().join(QStringLiteral(", "))));
        } else if (table.keys.contains(key)) {
            errors << CsvLineError(header.line, QStringLiteral("column %1 repeats %2.").arg(i + 1).arg(key));
        }
        // Appended even when wrong, so keys[i] always belongs to field i + 1 of each row.
        table.keys << key;
    }
    // A header with only the naming column.
    if (table.keys.isEmpty())
        errors << CsvLineError(header.line, QStringLiteral("no setting columns after the first."));
    return errors;
}

} // namespace

const PerRadioRow *PerRadioTable::RowFor(const PortAddress &port, const QString &serial) const
{
    // The first matching row wins. SN tables compare the trimmed serial with the stored one, which
    // was trimmed when read. PORT tables ignore the serial.
    for (const PerRadioRow &row : rows) {
        if (bySerialNumber ? row.serialNumber == TrimBlanks(serial) : row.port.SameDeviceAs(port))
            return &row;
    }
    return nullptr;
}

QString RowName(const PerRadioTable &table, const PerRadioRow &row)
{
    // Only the field that matches the table's kind is filled in, so only that one is shown.
    return table.bySerialNumber ? QStringLiteral("SN %1").arg(row.serialNumber)
                                : row.port.Text();
}

PerRadioTableReading ReadPerRadioTable(const QByteArray &bytes)
{
    PerRadioTableReading result;
    const CsvRecords csv = ReadCsvRecords(bytes);
    result.errors = csv.errors;
    // An undecodable file has no records to read; its errors are already in the result.
    if (!csv.decoded)
        return result;
    if (csv.records.isEmpty()) {
        result.errors << QStringLiteral("The table is empty: a header (SN or PORT, then configuration-file keys) "
                                        "and one row per radio belong in it.");
        return result;
    }
    PerRadioTable &table = result.table;
    result.errors << ReadHeader(csv.records.first(), table);
    // Rows cannot be read against a wrong header, so header errors end the reading.
    if (!result.errors.isEmpty())
        return result;

    // Record 0 is the header.
    for (qsizetype r = 1; r < csv.records.size(); ++r) {
        const CsvRecord &record = csv.records.at(r);
        const auto error = [&](const QString &what) { result.errors << CsvLineError(record.line, what); };
        QStringList fields = record.fields;
        // Blank trailing fields beyond the header are dropped. With the header "SN,MODE", the row
        // "10234,0,," keeps 2 fields. A row may also be shorter than the header: fields.value()
        // then gives empty cells, which keep the file's values.
        while (fields.size() > table.keys.size() + 1 && TrimBlanks(fields.last()).isEmpty())
            fields.removeLast();
        // Only non-blank extra fields are refused, and the whole row is then skipped.
        if (fields.size() > table.keys.size() + 1) {
            error(QStringLiteral("%1 fields where the header has %2.").arg(fields.size()).arg(table.keys.size() + 1));
            continue;
        }
        PerRadioRow row;
        row.line = record.line;
        const QString name = TrimBlanks(fields.value(0));
        if (table.bySerialNumber) {
            row.serialNumber = name;
            if (name.isEmpty()) {
                error(QStringLiteral("no serial number in the first column."));
                continue;
            }
        } else {
            QString why;
            // why receives the parser's reason when the name is refused.
            row.port = PortAddress::Parse(name, kHighestPortNumber, &why);
            if (row.port.IsNone()) {
                // A name that looks like a URL gets the parser's own reason, unless that reason is
                // the parser's generic one. Every other name gets one message that lists the
                // accepted forms.
                if (name.contains(QLatin1String("://")) && !why.contains(QLatin1String(" is neither ")))
                    error(QStringLiteral("port \"%1\": %2.").arg(QuotedExcerpt(name), why));
                else
                    error(QStringLiteral("port \"%1\" is neither a port number from 1 to %2 nor tcp://HOST:PORT "
                                         "or rfc2217://HOST:PORT.")
                              .arg(QuotedExcerpt(name))
                              .arg(kHighestPortNumber));
                continue;
            }
        }
        // Checks only the rows kept so far. A row with bad cells is still kept, so a later
        // duplicate of it is still caught.
        if (table.RowFor(row.port, row.serialNumber) != nullptr) {
            error(QStringLiteral("a second row for %1.").arg(RowName(table, row)));
            continue;
        }
        for (qsizetype i = 0; i < table.keys.size(); ++i) {
            const QString value = TrimBlanks(fields.value(i + 1));
            if (value.isEmpty())
                continue;
            // Only list keys are checked for ambiguity. A value naming no entry passes on here and
            // is judged by ApplyConfigurationSetting and the probe check below.
            if (const QStringList *list = ListOf(table.keys.at(i))) {
                const QStringList named = EntriesNamed(*list, value);
                if (named.size() > 1) {
                    error(QStringLiteral("%1 \"%2\" could be any of \"%3\"; write the whole entry.")
                              .arg(table.keys.at(i), QuotedExcerpt(value), named.join(QStringLiteral("\", \""))));
                    continue;
                }
            }
            // A table cell is typed by a person, not written by this
            // program: a flag takes the usual words for yes and no, and
            // anything else is an error, never "off".
            QString given = value;
            if (IsFlagKey(table.keys.at(i))) {
                const std::optional<bool> flag = FlagWord(value);
                if (!flag) {
                    error(QStringLiteral("%1: %2 \"%3\" is neither yes (Y, YES, ON, 1, TRUE) nor no (N, NO, OFF, 0, "
                                         "FALSE).")
                              .arg(RowName(table, row), table.keys.at(i), QuotedExcerpt(value)));
                    continue;
                }
                // The flag is rewritten as Y or N, the words a configuration file carries.
                given = *flag ? QStringLiteral("Y") : QStringLiteral("N");
            }
            // Each value alone on a blank configuration: what it sets is
            // exactly what the row overrides.
            RadioConfiguration probe;
            try {
                // Uses the same routine as a configuration file's lines, so a cell gets the same
                // checks and conversions. A refused value throws VexrError.
                ApplyConfigurationSetting(probe, table.keys.at(i), given);
            } catch (const VexrError &e) {
                error(e.Message() + QLatin1Char('.'));
                continue;
            }
            // A value that sets nothing at all, with no setting and no bridge value, is refused
            // instead of being silently ignored.
            if (probe.settings == RadioSettings{} && !HasBridgeValues(probe.network)) {
                error(QStringLiteral("%1 \"%2\" is not a value a configuration file can give it.")
                          .arg(table.keys.at(i), QuotedExcerpt(value)));
                continue;
            }
            // Merging goes through a temporary configuration because Overlay works on whole
            // configurations. A later cell of the row replaces only what it sets.
            RadioConfiguration merged;
            merged.settings = row.values;
            merged.network = row.network;
            Overlay(merged, probe.settings, probe.network);
            row.values = merged.settings;
            row.network = merged.network;
        }
        // The row is kept even after a bad cell; the errors already mark the table as unusable.
        table.rows << row;
    }
    return result;
}

RadioConfiguration WithRowValues(const RadioConfiguration &configuration, const PerRadioRow &row)
{
    // A copy: the caller's configuration is left unchanged.
    RadioConfiguration c = configuration;
    Overlay(c, row.values, row.network);
    return c;
}
