#pragma once

#include "config/RadioConfiguration.h"
#include "radio/PortAddress.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Values that differ from radio to radio in a run that programs several
// (a base and its rovers from one plan): a CSV whose first column names the
// radio, by serial number (SN) or by port (PORT), and whose other columns
// are configuration-file keys:
//   SN,MODE,CALLSIGN
//   10234,0,KD2XYZ
// An empty cell keeps the value of the configuration file.

struct PerRadioRow {
    int line = 0;          // where the row starts in the file
    QString serialNumber;  // SN tables
    PortAddress port;      // PORT tables: a port number or a serial server
    RadioSettings values;  // only the row's own settings are set
    NetworkBridge network; // only the row's own bridge values are set
};

struct PerRadioTable {
    bool bySerialNumber = true; // false: by port
    QStringList keys;           // the columns after the first, as the header names them
    QList<PerRadioRow> rows;

    // The row for the radio on `port` whose serial number is `serial`; null
    // when there is none.
    const PerRadioRow *RowFor(const PortAddress &port, const QString &serial) const;
};

struct PerRadioTableReading {
    PerRadioTable table;
    // "Line {n}: ..." for every problem; the table is not to be used when
    // there is any.
    QStringList errors;
};

// Reads the table and every value in it the way a configuration file's
// lines are read, so a value a file could not hold is refused here too.
PerRadioTableReading ReadPerRadioTable(const QByteArray &bytes);

// `configuration` with the row's values over it; a row with bridge values
// makes it one that carries the bridge.
RadioConfiguration WithRowValues(const RadioConfiguration &configuration, const PerRadioRow &row);

// "SN 10234", "COM 7" or "rfc2217://mast-3:4001": how messages name the row.
QString RowName(const PerRadioTable &table, const PerRadioRow &row);
