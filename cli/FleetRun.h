#pragma once

#include "cli/RadioRun.h"
#include "radio/PortAddress.h"

#include <QStringList>

#include <functional>
#include <optional>

class CliSession;
class Console;
class StopRelay;
struct CliRequest;

// One radio's download or upload: `request` names its port (and its own log
// and listing files); the session is the radio's own.
using RadioJob = std::function<RadioRun(CliSession &session, const CliRequest &request, StopRelay &stop)>;

// Serves every port of `request` at the same time, each radio on a thread of
// its own with its own session, radio link, log and lane of `console`.
// SIGINT and SIGTERM stop every transfer between two exchanges. The runs come
// back in the order of the ports.
QList<RadioRun> RunRadios(Console &console, const CliRequest &request, const RadioJob &job);

// The request one radio of several is served with: its port, and its own
// log and listing file ("{name}-COM{n}{ext}").
CliRequest RequestForPort(const CliRequest &request, const PortAddress &port);

// Two port numbers of the list that lead to one device: the second would
// find it in use by the first. The text says which; nullopt when there are
// none.
std::optional<QString> SharedDeviceProblem(const QList<PortAddress> &ports);

// The table on stdout: port, serial number, result, errors, `fileHeading`
// (the backup of an upload, the file of a download), seconds.
QStringList RunTable(const QList<RadioRun> &runs, const QString &fileHeading);
