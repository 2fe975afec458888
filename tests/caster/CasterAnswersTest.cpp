// The caster test's reading of NTRIP 2 answers, its fallback to NTRIP 1 and
// its guard against servers that are no caster, against scripted servers:
// each request gets the answer the script gives.
#include "radio/QtPrinters.h"
#include "caster/CasterProbe.h"
#include "caster/MisbehavingCasters.h"
#include "caster/ScriptedCaster.h"
#include "util/LogSink.h"

#include <QElapsedTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a request to the scripted server on loopback. The password holds a colon, so the expected
// Basic login "crew:pw:1" shows that user and password are joined exactly as given. The 1500 ms
// timeout bounds each attempt.
CasterRequest Request(quint16 port)
{
    CasterRequest r;
    r.host = QStringLiteral("127.0.0.1");
    r.port = port;
    r.mountPoint = QStringLiteral("NEAR");
    r.user = QStringLiteral("crew");
    r.password = QStringLiteral("pw:1");
    r.timeoutMs = 1500;
    return r;
}

// The scripts below choose their answer by this alone: an NTRIP 2 request carries this version
// header, and a version 1 retry does not.
bool IsVersion2(const QByteArray &request)
{
    return request.contains("Ntrip-Version: Ntrip/2.0");
}

// Builds a source-table body with `mounts` STR lines named M0, M1 and so on, then a CAS line and
// the end marker. The tests expect the probe to list exactly those names in that order.
QByteArray SourceTable(int mounts)
{
    QByteArray body;
    for (int i = 0; i < mounts; ++i)
        body += "STR;M" + QByteArray::number(i) + ";Town;RTCM 3.2;;2;GPS;NET;USA;40.0;-75.0;1;0;sNTRIP;none;B;N;9600;\r\n";
    body += "CAS;caster.example;2101;X;Y;0;USA;0;0;0.0.0.0;0;\r\nENDSOURCETABLE\r\n";
    return body;
}

} // namespace

// The server sends one answer and leaves the connection open: HTTP 200 with NTRIP 2 headers, then
// 8 body bytes. The probe must count only the body (8), report version 2, and send exactly one
// request with the checked request line, Host with port, version header, User-Agent and Basic
// login.
TEST(CasterAnswers, AnNtrip2RequestCarriesItsHeadersAndTakesAnHttpAnswer)
{
    ScriptedCaster server([](const QByteArray &) {
        return ScriptedCaster::Answer{
            QByteArray("HTTP/1.1 200 OK\r\nNtrip-Version: Ntrip/2.0\r\nContent-Type: gnss/data\r\n\r\n")
                + QByteArray("\xD3\x00\x02\x01\x02\xAA\xBB\xCC", 8),
            false};
    });
    CasterProbe probe;
    const CasterResult result = probe.Run(Request(server.Port()));
    EXPECT_EQ(result.kind, CasterResult::Kind::Corrections);
    EXPECT_EQ(result.bytes, 8);
    EXPECT_EQ(result.ntripVersion, 2);
    ASSERT_EQ(server.requests.size(), 1);
    // Splitting on '\n' leaves the '\r' at the end of each line, which is why the expected request
    // line ends in "\r".
    const QList<QByteArray> lines = server.requests.first().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("GET /NEAR HTTP/1.1\r"));
    EXPECT_TRUE(server.requests.first().contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.Port()) + "\r\n"));
    EXPECT_TRUE(IsVersion2(server.requests.first()));
    EXPECT_TRUE(server.requests.first().contains("\r\nUser-Agent: NTRIP "));
    EXPECT_TRUE(server.requests.first().contains("\r\nAuthorization: Basic " + QByteArray("crew:pw:1").toBase64() + "\r\n"));
}

// Each case gives the expected kind, the version the result reports, how many request heads the
// server saw, and the mount points listed. One request means no fallback, and two or more with
// version 1 means the probe asked again.
TEST(CasterAnswers, AnswersAreReadInBothVersionsAndTheFallbackAsksAgainAsVersion1)
{
    // An answer in version 1 form, with 6 body bytes and the connection left open. Every case
    // below that ends in Corrections expects bytes == 6.
    const QByteArray icy = QByteArray("ICY 200 OK\r\n") + QByteArray("\xD3\x00\x01\x55\x01\x02", 6);
    const struct Case {
        const char *name;
        ScriptedCaster::Script script;
        CasterResult::Kind kind;
        int version;
        int requests;
        QStringList mounts;
    } cases[] = {
        {"v2 rejected as a bad request", [icy](const QByteArray &r) {
             return IsVersion2(r) ? ScriptedCaster::Answer{"HTTP/1.1 400 Bad Request\r\n\r\n"}
                                  : ScriptedCaster::Answer{icy, false};
         },
         CasterResult::Kind::Corrections, 1, 2, {}},
        {"v2 hung up on", [icy](const QByteArray &r) {
             // An empty answer that closes the connection also makes the probe retry as version 1,
             // so the server sees two requests.
             return IsVersion2(r) ? ScriptedCaster::Answer{""} : ScriptedCaster::Answer{icy, false};
         },
         CasterResult::Kind::Corrections, 1, 2, {}},
        {"v2 answered in version 1 form", [icy](const QByteArray &) { return ScriptedCaster::Answer{icy, false}; },
         CasterResult::Kind::Corrections, 2, 1, {}},
        {"v2 unknown mount point: the table is asked for", [](const QByteArray &r) {
             // "GET / " is the request for the source table. After the 404 for NEAR, the probe
             // asks for the table: two requests, and all 12 names come back.
             if (r.startsWith("GET / "))
                 return ScriptedCaster::Answer{"HTTP/1.1 200 OK\r\nContent-Type: gnss/sourcetable\r\n\r\n" + SourceTable(12)};
             return ScriptedCaster::Answer{"HTTP/1.1 404 Not Found\r\n\r\n"};
         },
         CasterResult::Kind::NoMountPoint, 2, 2,
         {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11"}},
        {"v1 bad mount point", [](const QByteArray &r) {
             // This case takes three requests: version 2 is refused, version 1 for NEAR gets Bad
             // Mountpoint, and then the table is read in its SOURCETABLE form.
             if (IsVersion2(r))
                 return ScriptedCaster::Answer{"HTTP/1.1 505 HTTP Version Not Supported\r\n\r\n"};
             if (r.startsWith("GET / "))
                 return ScriptedCaster::Answer{"SOURCETABLE 200 OK\r\nContent-Type: text/plain\r\n\r\n" + SourceTable(2)};
             return ScriptedCaster::Answer{"ERROR - Bad Mountpoint\r\n"};
         },
         CasterResult::Kind::NoMountPoint, 1, 3, {"M0", "M1"}},
        {"v1 bad password", [](const QByteArray &r) {
             return IsVersion2(r) ? ScriptedCaster::Answer{"HTTP/1.1 400 Bad Request\r\n\r\n"}
                                  : ScriptedCaster::Answer{"ERROR - Bad Password\r\n"};
         },
         CasterResult::Kind::Refused, 1, 2, {}},
        {"v2 forbidden", [](const QByteArray &) { return ScriptedCaster::Answer{"HTTP/1.1 401 Unauthorized\r\n\r\n"}; },
         CasterResult::Kind::Refused, 2, 1, {}},
        {"neither version answered in NTRIP", [](const QByteArray &) {
             // Neither attempt gets an NTRIP answer, so after the retry the result is BadAnswer
             // with version 1.
             return ScriptedCaster::Answer{"SSH-2.0-OpenSSH_9.2\r\n"};
         },
         CasterResult::Kind::BadAnswer, 1, 2, {}},
    };
    for (const Case &c : cases) {
        ScriptedCaster server(c.script);
        CasterProbe probe;
        const CasterRequest request = Request(server.Port());
        const CasterResult result = probe.Run(request);
        EXPECT_EQ(result.kind, c.kind) << c.name << ": " << CasterResultText(request, result).toStdString();
        EXPECT_EQ(result.ntripVersion, c.version) << c.name;
        EXPECT_EQ(server.requests.size(), c.requests) << c.name;
        EXPECT_EQ(result.mountPoints, c.mounts) << c.name;
        // Whenever the probe fell back, the last request the server saw must be a plain GET
        // without the version 2 header.
        if (c.requests > 1 && c.version == 1) {
            EXPECT_TRUE(server.requests.last().startsWith("GET ") && !IsVersion2(server.requests.last())) << c.name;
        }
        if (c.kind == CasterResult::Kind::Corrections) {
            EXPECT_EQ(result.bytes, 6) << c.name;
        }
    }
}

TEST(CasterAnswers, TheTextsNameWhatHappened)
{
    CasterRequest r = Request(2101);
    r.host = QStringLiteral("192.0.2.10");
    CasterResult many;
    many.kind = CasterResult::Kind::NoMountPoint;
    // With 11 names, the text lists the first ten and counts the one left over as "1 more".
    for (int i = 0; i < 11; ++i)
        many.mountPoints << QStringLiteral("M%1").arg(i);
    EXPECT_EQ(CasterResultText(r, many), QStringLiteral("Caster 192.0.2.10:2101 has no mount point NEAR; it offers: "
                                                        "M0, M1, M2, M3, M4, M5, M6, M7, M8, M9 \u2026 and 1 more."));
    // Beyond the names kept, the rest are counted.
    many.moreMountPoints = 40;
    // An unfinished table adds the "had not ended" clause, with seconds rounded to one decimal
    // (2.04 gives "2.0"), and turns "offers" into "offers at least". The count becomes the one
    // unlisted name plus the 40 counted ones, so 41.
    many.tableComplete = false;
    many.seconds = 2.04;
    EXPECT_EQ(CasterResultText(r, many),
              QStringLiteral("Caster 192.0.2.10:2101 has no mount point NEAR; its source table had not ended after 2.0 "
                             "s; it offers at least: M0, M1, M2, M3, M4, M5, M6, M7, M8, M9 \u2026 and 41 more."));
    CasterResult bad;
    bad.kind = CasterResult::Kind::BadAnswer;
    bad.reason = QStringLiteral("answered \"SSH-2.0\", which is not an NTRIP answer");
    EXPECT_EQ(CasterResultText(r, bad),
              QStringLiteral("Caster 192.0.2.10:2101 answered \"SSH-2.0\", which is not an NTRIP answer."));
    // Whatever the kind, the text must never contain the password "pw:1".
    for (const CasterResult::Kind kind : {CasterResult::Kind::Corrections, CasterResult::Kind::Refused,
                                          CasterResult::Kind::NoMountPoint, CasterResult::Kind::NoCorrections}) {
        CasterResult result;
        result.kind = kind;
        EXPECT_FALSE(CasterResultText(r, result).contains(QLatin1String("pw:1")));
    }
}

// What the window's log and a saved log get: the line each server earns,
// never a part of the login, and no quote longer than a line.
TEST(CasterAnswers, NoServerFoolsTheTestOrReadsTheLoginIntoTheLog)
{
    for (const misbehaving::Case &c : misbehaving::Cases()) {
        SCOPED_TRACE(c.name);
        ScriptedCaster server(c.script);
        QStringList log;
        // Log lines are collected per case, so each server's lines are checked on their own.
        SetLogHandler([&log](const QString &line) { log << line; });
        CasterRequest request = Request(server.Port());
        request.user = QLatin1String(misbehaving::kUser);
        request.password = QLatin1String(misbehaving::kPassword);
        request.timeoutMs = c.timeoutSeconds * 1000;
        CasterProbe probe;
        QElapsedTimer clock;
        clock.start();
        const CasterResult result = probe.Run(request);
        // The probe must end within its timeout plus one second, even against servers that flood,
        // drip or stay silent.
        EXPECT_LT(clock.elapsed(), request.timeoutMs + 1000);
        // Removing the handler before the checks stops later log lines from reaching a list that
        // goes out of scope.
        SetLogHandler({});
        EXPECT_EQ(result.kind, c.kind) << CasterResultText(request, result).toStdString();
        ASSERT_FALSE(log.isEmpty());
        // The last logged line must be the result text itself.
        EXPECT_EQ(log.last(), CasterResultText(request, result));
        for (const QString &line : log) {
            EXPECT_LT(line.size(), 400) << line.toStdString();
            // Every form in SecretForms must be absent from every line: the plain password, base64
            // of the login, base64 of the password, and the Basic header value.
            for (const QString &secret : misbehaving::SecretForms())
                EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        }
    }
}
