#pragma once

#include "radio/ComPorts.h"
#include "radio/PortAddress.h"
#include "radio/ValueTables.h"

#include <QString>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

inline constexpr int kDefaultBaud = kCommandLineDefaultBaud;
// caster-test: seconds to wait for the connection, the answer and the first
// corrections, each; and the longest wait --timeout takes.
inline constexpr int kDefaultCasterTimeout = 10;
inline constexpr int kLongestCasterTimeout = 600;

// The commands and their options, as the command line gives them.
enum class CliCommand { Ports, Download, Upload, Verify, ExportCsv, ImportCsv, Diff, LinkCheck, CasterTest };

struct CliRequest {
    CliCommand command = CliCommand::Ports;
    QString file;       // upload, verify, export-csv, import-csv, caster-test (or "port:ADDRESS");
                        // diff: the first configuration; link-check: the transmitter
    QString csv;        // import-csv: the channel table to read
    QString other;      // diff: the second configuration (a file or "port:ADDRESS")
    QStringList receivers; // link-check: the receivers (each a file or "port:ADDRESS"), in the order given
    QList<PortAddress> ports; // download, upload: each port or serial server, in the order given
    PortAddress port;   // the radio one run serves: the first of `ports`, or a fleet member's own
    QString baud;       // one of the cable baud rates, as its list text
    bool baudAuto = false; // --baud auto: use the rate the radio answers at
    bool baudGiven = false; // --baud was on the command line
    QString output;     // download: configuration file; empty for the proposed name;
                        // export-csv: the CSV file, empty for stdout; import-csv: the new file
    QString listing;    // download: listing file; empty for none
    QString log;        // download, upload: log file; empty for none
    bool acceptFcc = false;
    bool noBackup = false; // upload: no backup read before the first write
    bool noVerify = false; // upload: no read-back before the save command
    bool full = false;     // upload: every setting written, not only what differs
    bool dryRun = false;   // upload: the changes listed, nothing written
    QString perRadio;      // upload: the CSV of values per radio; empty for none
    bool requireRow = false; // upload --per-radio: a radio without a row is skipped with an error
    bool identity = false; // diff: compare the identities too
    bool json = false;     // one JSON document on stdout instead of the text
    bool withPassword = false; // download: the caster password goes into the file
    int timeoutSeconds = kDefaultCasterTimeout; // caster-test: how long to wait for an answer and for data

    bool SeveralRadios() const { return ports.size() > 1; }
};

struct CliParse {
    enum class Outcome { Run, Help, Version, Usage };
    Outcome outcome = Outcome::Usage;
    CliRequest request;
    QString text; // Help, Version: what to print; Usage: what is wrong
};


// The most radios one run serves, each on a thread of its own.
inline constexpr int kMostRadios = 256;

// Reads `arguments` (the program name first). Never exits and prints
// nothing: the caller prints `text` and picks the exit status.
CliParse ParseCommandLine(const QStringList &arguments);

// What is wrong with the files a parsed request names, checked before any
// port is opened: an output that exists and is not a regular file, two
// outputs naming one file, an output naming the file read. nullopt when
// nothing is.
std::optional<QString> RequestFileProblem(const CliRequest &request);

// The first of `arguments` (without the program name) that is not valid
// UTF-8, shown safely; nullopt when all are. Such a name cannot be passed on
// to the file system intact, so it must not be mistaken for a missing file.
std::optional<QString> NonUtf8Argument(const QList<QByteArray> &arguments);

// The ports of --port values: each a number, a serial server's address
// (tcp://HOST:PORT, rfc2217://HOST:PORT), a comma-separated list of those or
// a range of numbers "33-40", in the order given. Empty, with `problem` set,
// when a value is none of those, a port is named twice or there are more
// than kMostRadios.
QList<PortAddress> ParsePortList(const QStringList &values, QString *problem);

// Whether `text` names a radio in place of a file: "port:..." in any case.
bool IsRadioSource(const QString &text);
// The names of the commands, as the command line takes them.
QStringList CommandNames();
// The radio "port:N", "port:COM N" or "port:ADDRESS" names; None, with
// `problem` set, when the text after "port:" is no port.
PortAddress RadioSourcePort(const QString &text, QString *problem = nullptr);

// The file a fleet run writes for `port` when the user named `path`:
// "{name}-COM{n}{ext}" beside it, or for a serial server
// "{name}-{address with ':' and '/' as '_'}{ext}".
QString PerPortPath(const QString &path, const PortAddress &port);
