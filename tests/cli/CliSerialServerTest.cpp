// vexr-cli with radios on serial servers, as a script meets it: ser2net
// itself serves each simulated radio's pseudo-terminal on loopback, as raw
// TCP and with COM-port control (RFC 2217).
#include "CliProcess.h"
#include "Ser2netServer.h"
#include "radio/FakeComPortServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

#include <vector>

namespace {
using Kind = Ser2netServer::Kind;

// 255 minutes is a byte 0xFF on its way to the radio, which a Telnet layer
// must double; the FCC check finds it, so uploads take --accept-fcc.
const QByteArray kPlan = "MODE=0\r\nCHANNEL=1\r\nPROTOCOL=3\r\nFEC=Y\r\nOUTPOWER=1\r\nLINKRATE=9600\r\n"
                         "UART=115200\r\nCALLSIGN=KD2XYZ\r\nCALLSIGNINT=255\r\nLOWVWARN=11.8\r\nTXVDISABLE=10.9\r\n"
                         "1, 461.025, 461.025, 12.5\r\n2, 464.500, 469.500, 12.5\r\n3, 451.175, 456.175, 12.5\r\n";

// The scheme-style name used in trace labels.
const char *KindName(Kind kind)
{
    return kind == Kind::Rfc2217 ? "rfc2217" : "tcp";
}

// A configuration file less its comment lines, which name the time and the file.
QStringList SettingLines(const QByteArray &file)
{
    // Splits on CRLF and keeps every line that does not start with ';', including the empty piece
    // after the final CRLF. Two files therefore compare equal only if their settings and their
    // order match.
    QStringList lines;
    for (const QString &line : QString::fromLatin1(file).split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(QLatin1Char(';')))
            lines << line;
    }
    return lines;
}
} // namespace

// Adds ser2net servers and extra simulated radios to the CLI process fixture, keeping each in a
// vector that lives as long as the test.
class CliSerialServer : public CliProcess {
protected:
    void TearDown() override
    {
        // Servers are stopped first, since each one serves a runner's pseudo-terminal. The runners
        // follow, then the base fixture's teardown.
        for (auto &s : servers)
            s->Stop();
        for (auto &r : runners)
            r->Stop();
        CliProcess::TearDown();
    }

    // The radio of the fixture (also linked as COM 7) behind a ser2net of
    // `kind`; its address.
    QString Serve(Kind kind, const sim::RunnerOptions &options = {})
    {
        // The fixture's radio is started only on the first call, so `options` take effect only
        // then. Later calls put another server in front of the same pseudo-terminal.
        if (!runner)
            StartRadio(options);
        return ServeDevice(runner->SlavePath(), kind);
    }

    // Another radio, with the serial number `serial`, on a server of its own.
    QString ServeAnother(Kind kind, const QString &serial)
    {
        sim::RadioState state = CleanState();
        state.SetValue('n', serial.toLatin1());
        // The engine is held by unique_ptr, so the reference the runner keeps stays valid as the
        // vector grows.
        engines.push_back(std::make_unique<sim::RadioEngine>(state));
        runners.push_back(std::make_unique<sim::PtyRunner>(*engines.back(), sim::RunnerOptions{}));
        QString error;
        // Uses EXPECT rather than ASSERT because this helper returns a value; a failed start is
        // reported and the test goes on.
        EXPECT_TRUE(runners.back()->Start(&error)) << error.toStdString();
        return ServeDevice(runners.back()->SlavePath(), kind);
    }

    QString ServeDevice(const QString &device, Kind kind)
    {
        // Each call adds a new server, and TearDown stops all of them.
        servers.push_back(std::make_unique<Ser2netServer>());
        const QString error = servers.back()->Start(device, kind);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return servers.back()->Address();
    }

    QString Plan()
    {
        // Every call rewrites the same plan file with kPlan and returns its path.
        QString file = WorkFile(QStringLiteral("plan.VexRadioConfig"));
        WriteBytes(file, kPlan);
        return file;
    }

    // vexr-cli while this thread's event loop runs, for a server that
    // lives in this thread.
    static QString RawTcpSentence(const QString &address)
    {
        // The notice the tool must print for a raw TCP address.
        return QStringLiteral("%1 is raw TCP: the server's own line rate applies.").arg(address);
    }

    // Members are destroyed in reverse order, so the runners go before the engines they refer to.
    std::vector<std::unique_ptr<Ser2netServer>> servers;
    std::vector<std::unique_ptr<sim::RadioEngine>> engines;
    std::vector<std::unique_ptr<sim::PtyRunner>> runners;
};

TEST_F(CliSerialServer, ADownloadThroughEitherServerWritesTheFileACableWrites)
{
    StartRadio();
    const Result cable = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                              QStringLiteral("--output"), WorkFile(QStringLiteral("cable.cfg"))});
    ASSERT_EQ(cable.exitCode, 0) << cable.err.toStdString();
    const QStringList expected = SettingLines(ReadBytes(WorkFile(QStringLiteral("cable.cfg"))));

    // Each case is one server kind and one --baud value. rawSentence says whether the raw TCP
    // notice must appear, which is only for raw TCP with a --baud given.
    const struct {
        Kind kind;
        const char *baud; // --baud, or none
        bool rawSentence;
    } cases[] = {
        {Kind::Rfc2217, nullptr, false},
        {Kind::Rfc2217, "9600", false},
        {Kind::RawTcp, nullptr, false},
        {Kind::RawTcp, "9600", true},
        {Kind::RawTcp, "auto", true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " --baud " + (c.baud != nullptr ? c.baud : "(none)"));
        // A fresh server stands in front of the same radio for each case and is stopped at the end
        // of the loop.
        const QString address = Serve(c.kind);
        const QString file = WorkFile(QStringLiteral("server%1.cfg").arg(++n));
        QStringList arguments{QStringLiteral("download"), QStringLiteral("--port"), address,
                              QStringLiteral("--output"), file, QStringLiteral("--log"), WorkFile(QStringLiteral("run.log"))};
        if (c.baud != nullptr)
            arguments << QStringLiteral("--baud") << QString::fromLatin1(c.baud);
        const Result r = Run(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("Radio configuration downloaded with 0 errors.\n"));
        EXPECT_EQ(SettingLines(ReadBytes(file)), expected);
        // The trailing newline means the whole sentence, naming this case's address, must be
        // present.
        EXPECT_EQ(r.err.contains(RawTcpSentence(address) + QLatin1Char('\n')), c.rawSentence) << r.err.toStdString();
        // RFC 2217 sets the rate asked for on the server's port; raw TCP
        // only says so.
        const QString log = QString::fromLatin1(ReadBytes(WorkFile(QStringLiteral("run.log"))));
        // A QByteArray built from a null pointer is empty. Cases without --baud and the --baud
        // auto case therefore expect 115,200, with the thousands separator the log writes.
        const QString rate = QByteArray(c.baud) == "9600" ? QStringLiteral("9,600") : QStringLiteral("115,200");
        EXPECT_TRUE(log.contains(QStringLiteral(">Opening %1 at %2 baud").arg(address, rate))) << log.toStdString();
        servers.back()->Stop();
    }
}

TEST_F(CliSerialServer, BaudAutoFindsTheRadiosRateThroughComPortControl)
{
    sim::RunnerOptions options;
    // The simulated radio answers only at 9600, so auto must find that rate over RFC 2217.
    options.cableBaud = 9600;
    const QString address = Serve(Kind::Rfc2217, options);
    const QString file = WorkFile(QStringLiteral("found.cfg"));
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), address, QStringLiteral("--baud"),
                          QStringLiteral("auto"), QStringLiteral("--output"), file, QStringLiteral("--log"),
                          WorkFile(QStringLiteral("run.log"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("raw TCP"))) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
    const QString log = QString::fromLatin1(ReadBytes(WorkFile(QStringLiteral("run.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral(">Opening %1 at 9,600 baud").arg(address))) << log.toStdString();

    // A fixed rate the radio does not listen at says which one it does.
    const Result fixed = Run({QStringLiteral("download"), QStringLiteral("--port"), address,
                              QStringLiteral("--output"), WorkFile(QStringLiteral("fixed.cfg"))});
    // Without --baud the run uses its default rate, at which this radio does not answer. The test
    // expects exit code 3 and a hint naming 9600.
    EXPECT_EQ(fixed.exitCode, 3) << fixed.err.toStdString();
    EXPECT_TRUE(fixed.err.contains(QStringLiteral("the radio answers at 9600 baud: use --baud 9600 or --baud auto.")))
        << fixed.err.toStdString();
}

TEST_F(CliSerialServer, AnUploadThroughTheServerLeavesTheRegistersAnUploadByCableLeaves)
{
    const QString plan = Plan();
    StartRadio();
    // The registers before any upload, restored before each server run so that every run starts
    // from the same state.
    const sim::RadioState before = engine.State();
    const Result cable = Run({QStringLiteral("upload"), plan, QStringLiteral("--port"), QStringLiteral("7"),
                              QStringLiteral("--accept-fcc"), QStringLiteral("--no-backup")});
    ASSERT_EQ(cable.exitCode, 0) << cable.err.toStdString();
    const sim::RadioState reference = engine.State();
    // Confirms that CALLSIGNINT's 255 reached the radio as one byte over the cable.
    ASSERT_EQ(quint8(reference.Value('H').at(0)), 255);

    for (const Kind kind : {Kind::Rfc2217, Kind::RawTcp}) {
        SCOPED_TRACE(KindName(kind));
        engine.SetState(before);
        const QString address = Serve(kind);
        const Result r = Run({QStringLiteral("upload"), plan, QStringLiteral("--port"), address,
                              QStringLiteral("--accept-fcc"), QStringLiteral("--no-backup")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, cable.out);
        // No register may differ from what the cable upload left.
        EXPECT_EQ(ChangedRegisters(reference, engine.State()), QString());
        servers.back()->Stop();
    }
    // One save for the cable upload and one for each server kind.
    EXPECT_EQ(engine.SaveCount(), 3);
}

TEST_F(CliSerialServer, AFleetOfALocalAndTwoNetworkRadiosIsServedAtOnce)
{
    sim::RadioState local = CleanState();
    local.SetValue('n', "SN-LOCAL");
    engine.SetState(local);
    // The fixture's radio, with serial SN-LOCAL, is on COM 21; the other two get their own engines
    // and servers.
    StartRadio(21);
    const QString rfc = ServeAnother(Kind::Rfc2217, QStringLiteral("SN-RFC"));
    const QString tcp = ServeAnother(Kind::RawTcp, QStringLiteral("SN-TCP"));
    const QString plan = Plan();
    // A per-radio table that names the servers by the addresses --port uses.
    const QString table = WorkFile(QStringLiteral("calls.csv"));
    // A CSV keyed by PORT gives each radio its own CALLSIGN. The servers are named by the exact
    // address strings the tool is given.
    WriteBytes(table, QStringLiteral("PORT,CALLSIGN\nCOM 21,KD2AAA\n%1,KD2BBB\n%2,KD2CCC\n").arg(rfc, tcp).toUtf8());

    // Ports can be given comma-separated or by repeating --port, and all three radios are handled
    // in one upload.
    const Result r = Run({QStringLiteral("upload"), plan, QStringLiteral("--port"),
                          QStringLiteral("21,%1").arg(rfc), QStringLiteral("--port"), tcp, QStringLiteral("--per-radio"),
                          table, QStringLiteral("--accept-fcc"), QStringLiteral("--log"), WorkFile(QStringLiteral("run.log"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Keeps only the summary table, its header plus one row per radio, picked out by how each row
    // starts.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("^(PORT|COM|tcp|rfc)")));
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PORT ")));
    const struct {
        QString port;
        QString serial;
        QByteArray call;
        sim::RadioEngine *engine;
        QString logPart;
    } radios[] = {
        {QStringLiteral("COM 21"), QStringLiteral("SN-LOCAL"), "KD2AAA", &engine, QStringLiteral("COM21")},
        {rfc, QStringLiteral("SN-RFC"), "KD2BBB", engines[0].get(),
         QString(rfc).replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'))},
        {tcp, QStringLiteral("SN-TCP"), "KD2CCC", engines[1].get(),
         QString(tcp).replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'))},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(radios[i].port.toStdString());
        // Columns are separated by two or more spaces, so a single space inside a cell is kept.
        const QStringList cells = lines[i + 1].split(QRegularExpression(QStringLiteral("\\s{2,}")));
        EXPECT_EQ(cells.value(0), radios[i].port);
        EXPECT_EQ(cells.value(1), radios[i].serial);
        EXPECT_EQ(cells.value(2), QStringLiteral("ok"));
        // Each radio received its own call sign from the table and saved once.
        EXPECT_EQ(radios[i].engine->State().Value('G'), radios[i].call);
        EXPECT_EQ(radios[i].engine->SaveCount(), 1);
        const QString log = QString::fromLatin1(ReadBytes(WorkFile(QStringLiteral("run-%1.log").arg(radios[i].logPart))));
        EXPECT_TRUE(log.contains(radios[i].serial)) << "the log of " << radios[i].logPart.toStdString();
        // Each lane's lines start with its port.
        EXPECT_TRUE(r.err.contains(radios[i].port + QStringLiteral(": Step "))) << r.err.toStdString();
    }

    // JSON names a port number as the number and a server by its address.
    const Result json = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("%1,21,%2").arg(tcp, rfc),
                             QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    // The ports here are given as tcp, 21, rfc, and the JSON radios array keeps that order.
    const QJsonArray documents = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("radios")).toArray();
    ASSERT_EQ(documents.size(), 3) << json.out.toStdString();
    EXPECT_EQ(documents[0].toObject().value(QStringLiteral("port")), QJsonValue(tcp));
    // A bare port number stays a JSON number, 21, while servers appear as their address strings.
    EXPECT_EQ(documents[1].toObject().value(QStringLiteral("port")), QJsonValue(21));
    EXPECT_EQ(documents[2].toObject().value(QStringLiteral("port")), QJsonValue(rfc));
    EXPECT_EQ(documents[2].toObject().value(QStringLiteral("serialNumber")), QJsonValue(QStringLiteral("SN-RFC")));
}

TEST_F(CliSerialServer, AServerKilledMidUploadEndsAsADisconnectedDeviceWithNothingSaved)
{
    const QString plan = Plan();
    // Each answer a little late, so the upload is still writing when the
    // server goes.
    sim::RunnerOptions options;
    options.latencyMs = 20;
    const QString address = Serve(Kind::Rfc2217, options);
    const sim::RadioState before = engine.State();

    // Started directly rather than through Run, so stderr can be read while the tool is still
    // working; its standard input is the null device.
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.setStandardInputFile(QProcess::nullDevice());
    // Every setting written, so the upload is sure to be writing when the
    // server goes.
    process.start(QStringLiteral(VEXR_CLI), {QStringLiteral("upload"), plan, QStringLiteral("--port"), address,
                                             QStringLiteral("--accept-fcc"), QStringLiteral("--full")});
    QString err;
    QElapsedTimer waited;
    waited.start();
    // Polls stderr in 50 ms slices until the FEC set step appears, 30 seconds pass, or the process
    // ends, whichever comes first.
    while (!err.contains(QStringLiteral("SET: Tavo_SetFEC")) && waited.elapsed() < 30000
           && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        err += QString::fromLocal8Bit(process.readAllStandardError());
    }
    servers.back()->Kill();
    // The wait lets the tool notice the lost connection and finish on its own.
    ASSERT_TRUE(process.waitForFinished(30000));
    err += QString::fromLocal8Bit(process.readAllStandardError());
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());

    // Exit code 5 for a device lost mid-transfer. The radio ends with changed registers but no
    // save, and both streams carry the disconnection messages checked below.
    EXPECT_EQ(process.exitCode(), 5) << err.toStdString();
    EXPECT_EQ(engine.SaveCount(), 0);
    EXPECT_NE(ChangedRegisters(before, engine.State()), QString()) << "the server went before any write";
    EXPECT_TRUE(err.contains(QStringLiteral("Error: %1 was disconnected during the transfer.\n").arg(address)))
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("%1 was disconnected after ").arg(address))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("settings not saved."))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Radio updated"))) << out.toStdString();
}

TEST_F(CliSerialServer, AServerThatCannotBeReachedEndsWithExitThreeAndSaysWhy)
{
    // Used with nothing started on it, so every case below expects the connection to fail.
    const quint16 closed = Ser2netServer::FreePort();
    // Covers each command that takes an address, with closed ports over IPv4 and IPv6 and a host
    // under .invalid. The IPv6 case checks only up to the reason, leaving the wording of the
    // reason free.
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("tcp://127.0.0.1:%1").arg(closed)},
         QStringLiteral("Error: Cannot reach 127.0.0.1:%1: connection refused.\n").arg(closed)},
        {{QStringLiteral("upload"), Plan(), QStringLiteral("--accept-fcc"), QStringLiteral("--port"),
          QStringLiteral("rfc2217://[::1]:%1").arg(closed)},
         QStringLiteral("Error: Cannot reach [::1]:%1: ").arg(closed)},
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("rfc2217://no-such-mast.invalid:4001")},
         QStringLiteral("Error: Cannot reach no-such-mast.invalid:4001: host not found.\n")},
        {{QStringLiteral("diff"), QStringLiteral("port:rfc2217://127.0.0.1:%1").arg(closed), Plan()},
         QStringLiteral("Error: Cannot reach 127.0.0.1:%1: connection refused.\n").arg(closed)},
        {{QStringLiteral("caster-test"), QStringLiteral("port:tcp://127.0.0.1:%1").arg(closed)},
         QStringLiteral("Error: Cannot reach 127.0.0.1:%1: connection refused.\n").arg(closed)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        // A failed run must leave no SN_ file behind in the work directory.
        EXPECT_EQ(QDir(work.path()).entryList({QStringLiteral("SN_*")}, QDir::Files), QStringList());
    }
}

TEST_F(CliSerialServer, AServerThatDoesNotTakeTheBaudRateEndsWithExitThree)
{
    // Two rate behaviours of the fake server; both must end the run with exit code 3 and send
    // nothing toward the radio.
    for (const auto rate : {FakeComPortServer::Rate::Ignore, FakeComPortServer::Rate::ConfirmOther}) {
        FakeComPortServer::Behaviour behaviour;
        behaviour.rate = rate;
        FakeComPortServer server(behaviour);
        SCOPED_TRACE(server.Address().toStdString());
        const Result r = RunServing({QStringLiteral("download"), QStringLiteral("--port"), server.Address(),
                                     QStringLiteral("--baud"), QStringLiteral("19200")});
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Error: %1 did not accept 19200 baud.\n").arg(server.Address())))
            << r.err.toStdString();
        EXPECT_TRUE(server.data.isEmpty()) << "nothing may reach a radio at an unknown rate";
    }
}

// A raw TCP server named as rfc2217:// takes our Telnet talk for data and
// never answers it: the ending says which address to use instead.
TEST_F(CliSerialServer, ARawServerNamedAsRfc2217IsToldToBeUsedAsTcp)
{
    FakeComPortServer::Behaviour behaviour;
    behaviour.telnet = false;
    FakeComPortServer server(behaviour);
    QString address = server.Address();
    address.replace(QStringLiteral("tcp://"), QStringLiteral("rfc2217://"));
    const Result r = RunServing({QStringLiteral("download"), QStringLiteral("--port"), address});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: %1 did not answer the RFC 2217 negotiation; for a raw TCP server "
                                              "use %2.\n")
                                   .arg(address, server.Address())))
        << r.err.toStdString();
}

// Wherever an address is taken, a host name of 3000 characters is refused
// by its first 40 and its length, never echoed whole.
TEST_F(CliSerialServer, AHostNameOver255CharactersIsAUsageErrorQuotedByItsStart)
{
    // The refusal text shared by the cases below: the first 40 characters followed by U+2026.
    const QString host(3000, QLatin1Char('m'));
    const QString refusal = QStringLiteral("The host name \"%1\u2026\" has 3000 characters; a host name has at most 255.")
                                .arg(QString(40, QLatin1Char('m')));
    // A network-bridge file whose NETADDRESS is a 3000-character host, so caster-test meets the
    // long name in the file rather than in --port.
    QByteArray bridge = "MODE=4 - Network Bridge / Repeater\r\nNETTYPE=1 - NTRIP\r\nNETPORT=2101\r\nNETADDRESS="
                        + QByteArray(3000, '1') + "\r\nNETMOUNT=NEAR\r\nNETUSER=crew\r\nNETPASSWORD=pw\r\n"
                        + "NETAPN=internet\r\nNETAGENT=NTRIP TavoClient\r\n";
    WriteBytes(WorkFile(QStringLiteral("bridge.VexRadioConfig")), bridge);
    // download and upload reject the address while parsing options, with the vexr-cli prefix. diff
    // and caster-test report it as an Error, and caster-test also names the field.
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("tcp://%1:4001").arg(host)},
         QStringLiteral("vexr-cli: %1\n").arg(refusal)},
        {{QStringLiteral("upload"), Plan(), QStringLiteral("--port"), QStringLiteral("7,rfc2217://%1:4001").arg(host)},
         QStringLiteral("vexr-cli: %1\n").arg(refusal)},
        {{QStringLiteral("diff"), QStringLiteral("port:rfc2217://%1:4001").arg(host), Plan()},
         QStringLiteral("Error: %1\n").arg(refusal)},
        {{QStringLiteral("caster-test"), QStringLiteral("bridge.VexRadioConfig")},
         QStringLiteral("Error: Server address: the host name \"%1\u2026\" has 3000 characters; a host name has at "
                        "most 255.\n")
             .arg(QString(40, QLatin1Char('1')))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.first().toStdString());
        const Result r = Run(c.arguments);
        // Exit code 2 in every case, and the combined output must stay under 400 characters, far
        // less than the host name.
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(c.says)) << r.err.left(500).toStdString();
        EXPECT_LT(r.out.size() + r.err.size(), 400) << "the host name was echoed";
    }
    const Result json = Run({QStringLiteral("caster-test"), QStringLiteral("bridge.VexRadioConfig"),
                             QStringLiteral("--json")});
    // The JSON form must refuse too, with output under 1000 characters.
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_LT(json.out.size(), 1000) << "the host name was echoed";
}
