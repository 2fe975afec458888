#pragma once

#include "config/RadioConfiguration.h"
#include "radio/PortAddress.h"

#include <QString>

#include <QStringList>

#include <optional>
#include <vector>

class CliSession;
struct CliRequest;

// One configuration a diff or a link check compares, as read, or why there is
// none. The reason has already been said on stderr.
struct DiffSide {
    std::optional<RadioConfiguration> configuration;
    int status = 0;  // the exit status the failure calls for
    QString code;    // the stable code of the failure; empty when read
    QString message; // the failure as a person reads it
};

// A configuration file. A setting the file does not name stays absent; the
// channel table is the one the file alone describes, as an upload of it
// would send.
DiffSide ReadDiffFile(CliSession &session, const QString &path);

// The radio on `port`, read as a download reads it (the baud rate from
// `request`), with progress and the closing report on stderr: stdout is kept
// for the differences. A radio that could not be read completely gives no
// configuration, as half a radio would show differences that are not there.
// With `withBridge` the network bridge's registers, password included, are
// read too.
DiffSide ReadDiffRadio(CliSession &session, const CliRequest &request, const PortAddress &port,
                       bool withBridge = false);

// Each of `names` (a file, or port:N / port:ADDRESS), in their order; or, on
// the first that cannot be read, only that one's failure. A port form that
// does not parse fails as a usage error before anything is read; files are
// read before any radio is woken, so a file that cannot be read ends the
// run first, and the radios are read one after the other.
struct DiffSides {
    std::vector<RadioConfiguration> configurations;
    std::optional<DiffSide> failure;
};
DiffSides ReadDiffSides(CliSession &session, const CliRequest &request, const QStringList &names);
