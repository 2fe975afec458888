#pragma once

#include "config/RadioConfiguration.h"

#include <QByteArray>
#include <QStringList>

// The channel table as a CSV file for spreadsheets:
//   Channel,TX MHz,RX MHz,Bandwidth kHz
//   1,461.025000,461.025000,12.5
// Channels are numbered from 1, numbers use "." and no grouping whatever the
// locale, lines end in CR LF.

struct ChannelCsvWriting {
    QByteArray bytes;
    // A bandwidth the file cannot say; nothing is to be written then.
    QStringList errors;
};

// One line per channel that carries frequencies, in channel order.
ChannelCsvWriting ChannelCsvBytes(const ChannelTable &table);

struct ChannelCsvReading {
    ChannelTable table;
    // "Line {n}: ..." for every line that cannot be taken, or the one
    // NothingToImportText() for a file without a channel; the table is not
    // to be used when there is any.
    QStringList errors;
};

// The refusal of a file that holds no channel at all.
QString NothingToImportText();

// Reads what ChannelCsvBytes writes and what spreadsheets make of it: "," or
// ";" between fields (the first line that is not blank decides), quoted
// fields, a UTF-8 byte-order mark, "," as decimal mark when fields are
// separated by ";", an optional "Channel,..." header, blank lines. Each line
// is channel number (1..200), TX MHz, RX MHz (an empty one is 0) and
// bandwidth (12.5 or 25). A line with neither frequency is an empty slot
// (its bandwidth may be empty). Channels may come in any order, each once.
// A file without a channel is refused: importing it would empty the table.
ChannelCsvReading ReadChannelCsv(const QByteArray &bytes);
