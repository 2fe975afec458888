// The caster test against a real NTRIP caster: RTKLIB's str2str.
#include "Str2StrCaster.h"
#include "caster/CasterProbe.h"
#include "util/LogSink.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

namespace {

// Each test starts the str2str caster with log lines already going into `log`. TearDown removes
// the handler so that later tests never write into a destroyed list.
class CasterProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLogHandler([this](const QString &line) { log << line; });
        caster.Start();
    }
    void TearDown() override { SetLogHandler({}); }

    // A request the caster should accept: its own port, mount point and login, with a 3000 ms
    // timeout.
    CasterRequest Request() const
    {
        CasterRequest r;
        r.host = QStringLiteral("127.0.0.1");
        r.port = caster.casterPort;
        r.mountPoint = QLatin1String(Str2StrCaster::kMount);
        r.user = QLatin1String(Str2StrCaster::kUser);
        r.password = QLatin1String(Str2StrCaster::kPassword);
        r.timeoutMs = 3000;
        return r;
    }

    Str2StrCaster caster;
    CasterProbe probe;
    QStringList log;
};

} // namespace

TEST_F(CasterProbeTest, AGoodLoginGetsCorrections)
{
    // Without corrections fed in, the probe would end with NoCorrections instead.
    caster.FeedCorrections();
    const CasterRequest request = Request();
    const CasterResult result = probe.Run(request);
    ASSERT_EQ(result.kind, CasterResult::Kind::Corrections) << CasterResultText(request, result).toStdString();
    // At least 25 bytes must arrive, and the measured time must fall between 0.9 and 3.0 s. The
    // text must name the host, port, mount and byte count.
    EXPECT_GE(result.bytes, 25);
    EXPECT_GT(result.seconds, 0.9);
    EXPECT_LT(result.seconds, 3.0);
    EXPECT_TRUE(CasterResultText(request, result)
                    .startsWith(QStringLiteral("Caster 127.0.0.1:%1 accepted surveyor for RTCM3_NEAR: %2 bytes of "
                                               "corrections in ")
                                    .arg(request.port)
                                    .arg(result.bytes)))
        << CasterResultText(request, result).toStdString();
    // The password is never logged, nor its base64 form.
    const QString all = log.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QLatin1String("s3cret")));
    EXPECT_FALSE(all.contains(QLatin1String("c3VydmV5b3I6czNjcmV0")));
    // The log must show the password masked as eight asterisks instead.
    EXPECT_TRUE(all.contains(QLatin1String("password ********"))) << all.toStdString();
}

TEST_F(CasterProbeTest, EachRefusalIsToldApart)
{
    // Nothing is expected to listen on this port, so the closed-port case must end as Unreachable
    // with "connection refused".
    const quint16 closed = Str2StrCaster::FreePort();
    const struct Case {
        const char *name;
        std::function<void(CasterRequest &)> change;
        CasterResult::Kind kind;
        QString text; // {port} is the request's port
    } cases[] = {
        {"wrong password", [](CasterRequest &r) { r.password = QStringLiteral("wrong"); }, CasterResult::Kind::Refused,
         QStringLiteral("Caster 127.0.0.1:{port} refused the user name or password for RTCM3_NEAR.")},
        {"unknown user", [](CasterRequest &r) { r.user = QStringLiteral("nobody"); }, CasterResult::Kind::Refused,
         QStringLiteral("Caster 127.0.0.1:{port} refused the user name or password for RTCM3_NEAR.")},
        {"unknown mount point", [](CasterRequest &r) { r.mountPoint = QStringLiteral("RTCM3_FAR"); },
         CasterResult::Kind::NoMountPoint,
         QStringLiteral("Caster 127.0.0.1:{port} has no mount point RTCM3_FAR; it offers: RTCM3_NEAR.")},
        {"no corrections coming", [](CasterRequest &r) { r.timeoutMs = 1200; }, CasterResult::Kind::NoCorrections,
         QStringLiteral("Caster 127.0.0.1:{port} accepted the request but sent no corrections in 1.2 s.")},
        {"closed port", [closed](CasterRequest &r) { r.port = closed; }, CasterResult::Kind::Unreachable,
         QStringLiteral("Cannot reach 127.0.0.1:{port}: connection refused.")},
    };
    // Each case starts from the good request and changes exactly one field.
    for (const Case &c : cases) {
        CasterRequest request = Request();
        c.change(request);
        QElapsedTimer clock;
        clock.start();
        const CasterResult result = probe.Run(request);
        const QString text = CasterResultText(request, result);
        EXPECT_EQ(result.kind, c.kind) << c.name << ": " << text.toStdString();
        QString expected = c.text;
        expected.replace(QLatin1String("{port}"), QString::number(request.port));
        // Here the wait is measured, so the "1.2 s" in the expected text is replaced with
        // result.seconds at one decimal; for example, 1.23 gives "1.2 s".
        if (c.kind == CasterResult::Kind::NoCorrections) {
            // The seconds are measured: the text's shape and a sane range.
            EXPECT_GE(result.seconds, 1.1) << c.name;
            EXPECT_LT(result.seconds, 2.5) << c.name;
            expected.replace(QLatin1String("1.2 s"), QString::number(result.seconds, 'f', 1) + QLatin1String(" s"));
        }
        EXPECT_EQ(text, expected) << c.name;
        // The limit is twice the timeout plus one second, for example 7000 ms for 3000 ms. This
        // leaves room for a second attempt such as the version fallback.
        EXPECT_LT(clock.elapsed(), 2 * request.timeoutMs + 1000) << c.name;
    }
}

TEST_F(CasterProbeTest, APlainTcpServerIsOnlyConnectedTo)
{
    CasterRequest request = Request();
    // With ntrip off, the probe only connects. It goes to the caster's input port and must report
    // ServerAccepts.
    request.ntrip = false;
    request.port = caster.inputPort;
    const CasterResult result = probe.Run(request);
    EXPECT_EQ(result.kind, CasterResult::Kind::ServerAccepts);
    EXPECT_EQ(CasterResultText(request, result),
              QStringLiteral("Server 127.0.0.1:%1 accepts connections.").arg(request.port));
}

// The window starts a test and goes on; the result comes as a signal.
TEST_F(CasterProbeTest, StartReturnsAtOnceAndFinishedBringsTheResult)
{
    caster.FeedCorrections();
    QList<CasterResult> results;
    QObject::connect(&probe, &CasterProbe::Finished, [&](const CasterResult &r) { results << r; });
    QElapsedTimer clock;
    clock.start();
    // Start must return within 200 ms, with Running true and no result delivered yet.
    probe.Start(Request());
    EXPECT_LT(clock.elapsed(), 200);
    EXPECT_TRUE(probe.Running());
    EXPECT_TRUE(results.isEmpty());
    QEventLoop loop;
    QObject::connect(&probe, &CasterProbe::Finished, &loop, &QEventLoop::quit);
    // The loop ends on Finished or after 8 s, whichever comes first. Afterwards there must be
    // exactly one result, and Running must be false.
    QTimer::singleShot(8000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().kind, CasterResult::Kind::Corrections);
    EXPECT_FALSE(probe.Running());
}
