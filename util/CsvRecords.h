#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated text as spreadsheets write it: RFC 4180 quoting, "," or
// ";" between fields, CR LF, LF or lone CR line ends, a UTF-8 byte-order mark.

// One record and the line it starts on.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// The records of a text. `errors` are "Line {n}: ..." texts; the records are
// not to be used when there is any.
struct CsvRecords {
    QList<CsvRecord> records;
    QStringList errors;
    QChar separator = QLatin1Char(',');
    // False for bytes that are not UTF-8: no records, the one problem in
    // `errors`, and nothing else to say about the file.
    bool decoded = true;
};

// "Line {n}: {text}", as every problem of a CSV file is named.
QString CsvLineError(int line, const QString &text);

// Decodes `bytes` as UTF-8, without a byte-order mark, into `text`. Returns
// the problem with the first line that is not UTF-8, or an empty text.
QString DecodeCsvText(const QByteArray &bytes, QString &text);

// The separator of the first line that is not blank: ";" when it holds one,
// "," otherwise.
QChar CsvSeparatorOf(const QString &text);

// The records of `text`; blank lines give none.
CsvRecords SplitCsvRecords(const QString &text, QChar separator);

// The records of a CSV file as read from disk: decoded (DecodeCsvText),
// then split (SplitCsvRecords) at the separator of its first line.
CsvRecords ReadCsvRecords(const QByteArray &bytes);
