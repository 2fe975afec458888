#pragma once

#include <QString>
#include <QStringList>

// What a caster test connects to and asks for, as the radio's modem would.
struct CasterRequest {
    bool ntrip = true; // false: a plain TCP server, which is only connected to
    QString host; // an IPv4 address or a name
    quint16 port = 0;
    QString mountPoint;
    QString user;
    QString password; // sent, never shown or logged
    QString userAgent = QStringLiteral("NTRIP VexRadioProgrammer");
    int timeoutMs = 10000; // for the whole test: connection, answers and corrections together
};

// How the test ended.
struct CasterResult {
    enum class Kind {
        Corrections, // the caster took the login and sent corrections
        Refused, // the caster refused the user name or password
        NoMountPoint, // the caster has no such mount point; `mountPoints` holds what it offers
        NoCorrections, // the caster took the request but sent nothing within the timeout
        Unreachable, // no connection; `reason` says why
        ServerAccepts, // a plain TCP server took the connection
        BadAnswer, // an answer that is not NTRIP; `reason` says what came
        WebServer, // a web page came back (a router, a proxy's notice): `httpStatus` is its status
    };
    Kind kind = Kind::Unreachable;
    qint64 bytes = 0; // Corrections: bytes that arrived
    double seconds = 0; // how long the test waited: for corrections, or for what never came
    QStringList mountPoints; // NoMountPoint: the first mount points of the source table, as quoted
    qint64 moreMountPoints = 0; // NoMountPoint: how many more the table named
    bool tableComplete = true; // NoMountPoint: false when the table had not ended by the timeout
    QString reason;
    int httpStatus = 0;
    int ntripVersion = 0; // the version of the request the caster answered: 2, or 1 after the fallback
};

// The one line a person reads: "Caster {host}:{port} accepted {user} for
// {mount}: {n} bytes of corrections in {s} s." and its siblings. The
// password is never part of it.
QString CasterResultText(const CasterRequest &request, const CasterResult &result);
