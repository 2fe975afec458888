// vexr-cli caster-test against servers that are no caster or a broken one:
// each run ends within its --timeout plus a second, says what the server
// was, stays small however much the server sends, and shows no part of the
// login on stdout, stderr or in JSON.
#include "CliProcess.h"
#include "caster/MisbehavingCasters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sys/resource.h>

namespace {

constexpr long kMostPeakKiB = 100L * 1024;

class CliMisbehavingCaster : public CliProcess {
protected:
    void WriteBridgeFile(quint16 port)
    {
        WriteBytes(WorkFile(QStringLiteral("bridge.VexRadioConfig")),
                   "MODE=4 - Network Bridge / Repeater\r\nNETTYPE=1 - NTRIP\r\nNETPORT=" + QByteArray::number(port)
                       + "\r\nNETADDRESS=127.0.0.1\r\nNETMOUNT=" + misbehaving::kMount
                       + "\r\nNETUSER=" + misbehaving::kUser + "\r\nNETPASSWORD=" + misbehaving::kPassword
                       + "\r\nNETAPN=internet\r\nNETAGENT=NTRIP TavoClient\r\n");
    }
};

// The largest peak resident size of any child process this test has waited
// for, vexr-cli's runs among them, in KiB.
long PeakChildKiB()
{
    struct rusage usage { };
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST_F(CliMisbehavingCaster, EachServerEndsInTimeInLittleMemoryWithoutTheLogin)
{
    // Under AddressSanitizer freed memory waits in a quarantine of up to
    // 256 MB before it is reused: a flood's buffers would fill it, and the
    // peak would measure the sanitizer, not the program. With a small one
    // the program's own memory (and the sanitizer's fixed share) is what
    // the children's peak shows. A normal build ignores the variable.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "quarantine_size_mb=1");
    for (const misbehaving::Case &c : misbehaving::Cases()) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (json ? " (--json)" : ""));
            ScriptedCaster server(c.script);
            WriteBridgeFile(server.Port());
            QStringList arguments{QStringLiteral("caster-test"), QStringLiteral("bridge.VexRadioConfig"),
                                  QStringLiteral("--timeout"), QString::number(c.timeoutSeconds)};
            if (json)
                arguments << QStringLiteral("--json");
            QElapsedTimer clock;
            clock.start();
            const Result r = RunServing(arguments);
            const double took = clock.elapsed() / 1000.0;
            EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
            EXPECT_LT(took, c.timeoutSeconds + 1.0);
            if (c.endless) {
                EXPECT_LT(PeakChildKiB(), kMostPeakKiB);
            }
            for (const QString &secret : misbehaving::SecretForms())
                EXPECT_FALSE((r.out + r.err).contains(secret)) << r.out.toStdString() << r.err.toStdString();

            QString line = r.out;
            if (json) {
                const QJsonObject result =
                    QJsonDocument::fromJson(r.out.toUtf8()).object()[QLatin1String("result")].toObject();
                EXPECT_EQ(result[QLatin1String("code")].toString(), QLatin1String(c.code)) << r.out.toStdString();
                line = result[QLatin1String("message")].toString() + QLatin1Char('\n');
                // Bounded as the text is, however long the source table.
                EXPECT_LE(result[QLatin1String("mountPoints")].toArray().size(), 100);
            }
            EXPECT_TRUE(line.endsWith(QLatin1Char('\n'))) << line.toStdString();
            line.chop(1);
            const QRegularExpressionMatch m =
                QRegularExpression(misbehaving::Pattern(c.line, server.Port())).match(line);
            if (!m.hasMatch()) {
                ADD_FAILURE() << "not the line expected: " << line.left(1000).toStdString();
                continue;
            }
            // A wait that ran out is stated as long as it was.
            if (m.lastCapturedIndex() >= 1) {
                const double stated = m.captured(1).toDouble();
                EXPECT_GE(stated, c.timeoutSeconds - 0.05);
                EXPECT_LE(stated, took + 0.05);
            }
        }
    }
}
