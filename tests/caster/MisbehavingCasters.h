#pragma once

#include "caster/ScriptedCaster.h"
#include "caster/CasterResult.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

// Servers a caster test meets in the field that are no caster, or a broken
// one: each with how the test must end. Shared by the test of the probe and
// the test of vexr-cli, which run the same table.
namespace misbehaving {

constexpr const char *kUser = "crew";
constexpr const char *kPassword = "s3cr3tPW";
constexpr const char *kMount = "NEAR";

// The secret in every form an output could give it away in.
inline QStringList SecretForms()
{
    const QByteArray login = QByteArray(kUser) + ':' + kPassword;
    return {QString::fromLatin1(kPassword), QString::fromLatin1(login.toBase64()),
            QString::fromLatin1(QByteArray(kPassword).toBase64()), QStringLiteral("Basic ") + login.toBase64()};
}

struct Case {
    const char *name;
    ScriptedCaster::Script script;
    CasterResult::Kind kind;
    const char *code; // the JSON code
    int timeoutSeconds;
    bool endless; // the server never stops sending: peak memory is measured
    // The line printed, as a pattern: {at} is the server's host:port; the
    // first group, when there is one, is the seconds the test says it waited.
    QString line;
};

inline QString Pattern(QString line, quint16 port)
{
    return QStringLiteral("^%1$").arg(
        line.replace(QLatin1String("{at}"), QStringLiteral("127\\.0\\.0\\.1:%1").arg(port)));
}

inline std::vector<Case> Cases()
{
    using Answer = ScriptedCaster::Answer;
    const QByteArray page =
        "<!DOCTYPE html>\n<html><head><title>Router login</title></head><body>Login</body></html>\n";
    QByteArray table;
    for (int i = 0; i < 12; ++i)
        table +=
            "STR;M" + QByteArray::number(i) + ";Town;RTCM 3.2;;2;GPS;NET;USA;40.0;-75.0;1;0;sNTRIP;none;B;N;9600;\r\n";
    return {
        {"web page 200",
         [page](const QByteArray &) {
             return Answer("HTTP/1.1 200 OK\r\nServer: lighttpd\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n"
                           + page);
         },
         CasterResult::Kind::WebServer, "not-ntrip", 2, false,
         QStringLiteral("{at} answered as a web server, not as an NTRIP caster \\(HTTP 200\\)\\.")},
        {"web page 404",
         [page](const QByteArray &) {
             return Answer("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n" + page);
         },
         CasterResult::Kind::WebServer, "not-ntrip", 2, false,
         QStringLiteral("{at} answered as a web server, not as an NTRIP caster \\(HTTP 404\\)\\.")},
        {"web page without a content type",
         [page](const QByteArray &) { return Answer("HTTP/1.0 200 OK\r\n\r\n  " + page); },
         CasterResult::Kind::WebServer, "not-ntrip", 2, false,
         QStringLiteral("{at} answered as a web server, not as an NTRIP caster \\(HTTP 200\\)\\.")},
        {"endless source table",
         [table](const QByteArray &request) {
             if (!request.startsWith("GET / "))
                 return Answer("HTTP/1.1 404 Not Found\r\nNtrip-Version: Ntrip/2.0\r\n\r\n");
             return Answer::Endless(
                 "HTTP/1.1 200 OK\r\nNtrip-Version: Ntrip/2.0\r\nContent-Type: gnss/sourcetable\r\n\r\n", table);
         },
         CasterResult::Kind::NoMountPoint, "no-mount-point", 1, true,
         QStringLiteral("Caster {at} has no mount point NEAR; its source table had not ended after ([0-9.]+) s; it "
                        "offers at least: M0, M1, M2, M3, M4, M5, M6, M7, M8, M9 \u2026 and [1-9][0-9]* more\\.")},
        {"endless status line",
         [](const QByteArray &) { return Answer::Endless("HTTP/1.1 200 OK", QByteArray(4096, 'x')); },
         CasterResult::Kind::BadAnswer, "not-ntrip", 1, true,
         QStringLiteral("Caster {at} sent a status line longer than 8192 bytes: \"HTTP/1\\.1 200 OKx{185}\u2026\"\\.")},
        {"endless headers",
         [](const QByteArray &) { return Answer::Endless("HTTP/1.1 200 OK\r\n", "X-Padding: 0123456789abcdef\r\n"); },
         CasterResult::Kind::BadAnswer, "not-ntrip", 1, true,
         QStringLiteral("Caster {at} sent more than 16384 bytes of headers\\.")},
        {"silent", [](const QByteArray &) { return Answer("", false); }, CasterResult::Kind::BadAnswer, "not-ntrip", 2,
         false, QStringLiteral("Caster {at} did not answer the request in ([0-9.]+) s\\.")},
        {"one byte a second",
         [](const QByteArray &) {
             return Answer::Drip("HTTP/1.1 200 OK\r\nNtrip-Version: Ntrip/2.0\r\nContent-Type: gnss/data\r\n\r\n");
         },
         CasterResult::Kind::BadAnswer, "not-ntrip", 2, false,
         QStringLiteral("Caster {at} sent only part of an answer in ([0-9.]+) s: \"HT?T?P?\"\\.")},
        // The request comes back in the status line, its login decoded.
        {"proxy echoing the request",
         [](const QByteArray &request) {
             QByteArray echo = request;
             echo.replace("\r\n", " | ");
             return Answer("HTTP/1.1 400 Bad Request (" + QByteArray(kUser) + ':' + kPassword + ") " + echo
                           + "\r\n\r\n");
         },
         CasterResult::Kind::BadAnswer, "not-ntrip", 2, false,
         QStringLiteral("Caster {at} answered \"HTTP/1\\.1 400 Bad Request \\(crew:\\*{8}\\) GET /NEAR HTTP/1\\.0 \\| "
                        "User-Agent: NTRIP [^|]* \\| Authorization: \\*{8} \\|.*\", which is not an NTRIP answer\\.")},
    };
}

} // namespace misbehaving
