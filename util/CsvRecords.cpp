/*
 * Turns CSV file bytes into records. DecodeCsvText strips a UTF-8 byte-order mark and rejects the
 * text at its first non-UTF-8 line. CsvSeparatorOf picks ";" or "," from the first non-blank line,
 * and SplitCsvRecords walks the text character by character into fields and records, each tagged
 * with its starting line number. ReadCsvRecords chains the three and stores the separator it used
 * in the result.
 */
#include "util/CsvRecords.h"

#include "util/ShownText.h"
#include "util/TextHelpers.h"

namespace {

// The first line that does not decode as UTF-8, 0 when all do.
int FirstBadUtf8Line(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (!IsValidUtf8(lines[i]))
            return i + 1;
    }
    return 0;
}

} // namespace

QString CsvLineError(int line, const QString &text)
{
    return QStringLiteral("Line %1: %2").arg(line).arg(text);
}

QString DecodeCsvText(const QByteArray &bytes, QString &text)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    if (const int bad = FirstBadUtf8Line(body))
        return CsvLineError(bad, QStringLiteral("the text is not UTF-8."));
    text = QString::fromUtf8(body);
    return QString();
}

QChar CsvSeparatorOf(const QString &text)
{
    // Only the first non-blank line decides: "a;b" there gives ";" even if later lines use commas.
    // Text with no non-blank line gives ",".
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (TrimBlanks(line).isEmpty())
            continue;
        return line.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    }
    return QLatin1Char(',');
}

// RFC 4180 records with their starting line numbers; blank lines give no record.
CsvRecords SplitCsvRecords(const QString &text, QChar separator)
{
    CsvRecords result;
    // `line` counts physical lines, including those inside quoted fields, while record.line keeps
    // the line where the record began.
    int line = 1;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        CsvRecord record;
        record.line = line;
        QString field;
        bool any = false;
        bool broken = false;
        for (;;) {
            // A quote opens a quoted field only when nothing but blanks come before it in the
            // field, and those blanks are thrown away. A quote later in an unquoted field is kept
            // as a plain character.
            if (pos < size && text.at(pos) == QLatin1Char('"') && TrimBlanks(field).isEmpty()) {
                // A quoted field: everything up to the lone closing quote.
                field.clear();
                ++pos;
                bool closed = false;
                while (pos < size) {
                    const QChar c = text.at(pos++);
                    if (c == QLatin1Char('"')) {
                        // Two quotes in a row inside a quoted field stand for one quote character.
                        if (pos < size && text.at(pos) == QLatin1Char('"')) {
                            field += c;
                            ++pos;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    // Line breaks inside quotes belong to the field but still advance the counter,
                    // so later records get their true line numbers.
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                }
                any = true;
                // An unclosed quote has used up the rest of the text, so splitting stops here and
                // returns the records gathered so far together with this error.
                if (!closed) {
                    result.errors << CsvLineError(record.line, QStringLiteral("a quoted field is not closed."));
                    return result;
                }
                // Spaces and tabs after the closing quote are ignored. Any other text before the
                // separator is reported once per record and then skipped.
                while (pos < size && (text.at(pos) == QLatin1Char(' ') || text.at(pos) == QLatin1Char('\t')))
                    ++pos;
                if (pos < size && text.at(pos) != separator && text.at(pos) != QLatin1Char('\r')
                    && text.at(pos) != QLatin1Char('\n') && !broken) {
                    result.errors << CsvLineError(line, QStringLiteral("text follows a closing quote."));
                    broken = true;
                }
                while (pos < size && text.at(pos) != separator && text.at(pos) != QLatin1Char('\r')
                       && text.at(pos) != QLatin1Char('\n'))
                    ++pos;
            } else {
                while (pos < size && text.at(pos) != separator && text.at(pos) != QLatin1Char('\r')
                       && text.at(pos) != QLatin1Char('\n'))
                    field += text.at(pos++);
            }
            // A field counts as content if it holds more than blanks or was quoted, so a line of
            // bare separators like ",," gives no record while "\"\"" gives one.
            any = any || !TrimBlanks(field).isEmpty();
            record.fields << field;
            field.clear();
            if (pos < size && text.at(pos) == separator) {
                ++pos;
                continue;
            }
            break;
        }
        // The line end: CR LF, LF or a lone CR.
        if (pos < size && text.at(pos) == QLatin1Char('\r'))
            ++pos;
        if (pos < size && text.at(pos) == QLatin1Char('\n'))
            ++pos;
        ++line;
        // A record with text after a closing quote is dropped, and its error stays in `errors`.
        if (any && !broken)
            result.records << record;
    }
    return result;
}

CsvRecords ReadCsvRecords(const QByteArray &bytes)
{
    QString text;
    // On a decoding problem the result is returned at once, with `decoded` false, no records and
    // the one error.
    if (const QString problem = DecodeCsvText(bytes, text); !problem.isEmpty()) {
        CsvRecords undecoded;
        undecoded.errors << problem;
        undecoded.decoded = false;
        return undecoded;
    }
    const QChar separator = CsvSeparatorOf(text);
    CsvRecords csv = SplitCsvRecords(text, separator);
    csv.separator = separator;
    return csv;
}
