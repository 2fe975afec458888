// vexr-cli caster-test against RTKLIB's str2str as the caster, with the
// values of a configuration file or of a simulated radio.
#include "CliProcess.h"
#include "caster/Str2StrCaster.h"

#include <QRegularExpression>

namespace {

// Fixture around a Str2StrCaster: its ports, mount, user and password feed both the bridge files
// written here and the simulated radio's values.
class CliCasterTest : public CliProcess {
protected:
    // Starts the caster before each test so casterPort and inputPort are known when the files are
    // written.
    void SetUp() override { caster.Start(); }

    // A bridge configuration file for the caster; `password` null leaves
    // NETPASSWORD out.
    void WriteBridgeFile(const QString &name, const char *password, const QByteArray &type = "1 - NTRIP",
                         quint16 port = 0, const QByteArray &mount = Str2StrCaster::kMount)
    {
        // Builds CRLF-separated KEY=value lines for the loopback address. A port of 0 means the
        // caster's own port, so a case can aim elsewhere, such as a closed port or the caster's
        // input port.
        QByteArray text = "MODE=4 - Network Bridge / Repeater\r\nNETTYPE=" + type + "\r\nNETPORT="
                          + QByteArray::number(port != 0 ? port : caster.casterPort)
                          + "\r\nNETADDRESS=127.0.0.1\r\nNETMOUNT=" + mount + "\r\nNETUSER=" + Str2StrCaster::kUser
                          + "\r\n";
        if (password != nullptr)
            text += QByteArray("NETPASSWORD=") + password + "\r\n";
        text += "NETAPN=internet\r\nNETAGENT=NTRIP TavoClient\r\n";
        WriteBytes(WorkFile(name), text);
    }

    Str2StrCaster caster;
};

} // namespace

// Corrections are fed first so the caster has bytes to hand out. Stdout must be exactly one line
// naming a nonzero byte count and a time with one decimal, and the password text must appear in
// neither stream.
TEST_F(CliCasterTest, AFileWithTheLoginGetsCorrectionsAndNeverShowsThePassword)
{
    caster.FeedCorrections();
    WriteBridgeFile(QStringLiteral("bridge.VexRadioConfig"), Str2StrCaster::kPassword);
    const Result r = Run({QStringLiteral("caster-test"), QStringLiteral("bridge.VexRadioConfig"),
                                    QStringLiteral("--timeout"), QStringLiteral("3")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Anchored at the start and at the final newline, so no other output may precede or follow the
    // line.
    const QRegularExpression line(QStringLiteral("^Caster 127\\.0\\.0\\.1:%1 accepted surveyor for RTCM3_NEAR: "
                                                 "[1-9][0-9]* bytes of corrections in [0-9]+\\.[0-9] s\\.\\n$")
                                      .arg(caster.casterPort));
    EXPECT_TRUE(line.match(r.out).hasMatch()) << r.out.toStdString();
    EXPECT_FALSE((r.out + r.err).contains(QLatin1String(Str2StrCaster::kPassword)));
}

// Each file aims at one outcome: a wrong password, an unknown mount, an unreachable port, a caster
// fed no corrections, and a plain TCP server on the caster's input port. Caster answers exit 1,
// the refused connection exits 3 and the TCP server exits 0, each with its exact stdout line.
TEST_F(CliCasterTest, EachAnswerHasItsLineAndExitStatus)
{
    // A port expected to have no listener, so the connection is refused.
    const quint16 closed = Str2StrCaster::FreePort();
    WriteBridgeFile(QStringLiteral("wrong.VexRadioConfig"), "wrong");
    WriteBridgeFile(QStringLiteral("far.VexRadioConfig"), Str2StrCaster::kPassword, "1 - NTRIP", 0, "RTCM3_FAR");
    WriteBridgeFile(QStringLiteral("closed.VexRadioConfig"), Str2StrCaster::kPassword, "1 - NTRIP", closed);
    WriteBridgeFile(QStringLiteral("quiet.VexRadioConfig"), Str2StrCaster::kPassword);
    // A plain TCP server needs no password.
    WriteBridgeFile(QStringLiteral("tcp.VexRadioConfig"), nullptr, "0 - TCP (DIP)", caster.inputPort);
    const QString at = QStringLiteral("127.0.0.1:%1").arg(caster.casterPort);
    const struct {
        const char *file;
        int status;
        QString out;
    } cases[] = {
        {"wrong.VexRadioConfig", 1, QStringLiteral("Caster %1 refused the user name or password for RTCM3_NEAR.\n").arg(at)},
        {"far.VexRadioConfig", 1, QStringLiteral("Caster %1 has no mount point RTCM3_FAR; it offers: RTCM3_NEAR.\n").arg(at)},
        {"quiet.VexRadioConfig", 1, QStringLiteral("Caster %1 accepted the request but sent no corrections in 1.0 s.\n").arg(at)},
        {"closed.VexRadioConfig", 3, QStringLiteral("Cannot reach 127.0.0.1:%1: connection refused.\n").arg(closed)},
        {"tcp.VexRadioConfig", 0, QStringLiteral("Server 127.0.0.1:%1 accepts connections.\n").arg(caster.inputPort)},
    };
    for (const auto &c : cases) {
        // A one-second timeout keeps the quiet case short, and its message reports that 1.0 s.
        const Result r = Run({QStringLiteral("caster-test"), QString::fromLatin1(c.file), QStringLiteral("--timeout"),
                              QStringLiteral("1")});
        EXPECT_EQ(r.exitCode, c.status) << c.file << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.file;
    }
}

// Input that cannot be tested must exit 2 with empty stdout and the exact error on stderr. The
// cases are a file without a password, a file with no bridge keys, a port written with the letter
// O, and a port argument that is not a number.
TEST_F(CliCasterTest, ValuesThatCannotBeTestedStopBeforeAnyConnection)
{
    WriteBridgeFile(QStringLiteral("nopass.VexRadioConfig"), nullptr);
    WriteBytes(WorkFile(QStringLiteral("old.VexRadioConfig")), "MODE=0 - Transceiver (Tx & Rx)\r\n");
    WriteBridgeFile(QStringLiteral("badport.VexRadioConfig"), "x");
    QByteArray bad = ReadBytes(WorkFile(QStringLiteral("badport.VexRadioConfig")));
    // Rewrites the port line after the file is made, so only NETPORT differs from what
    // WriteBridgeFile produced.
    bad.replace("NETPORT=" + QByteArray::number(caster.casterPort), "NETPORT=21O1");
    WriteBytes(WorkFile(QStringLiteral("badport.VexRadioConfig")), bad);
    const struct {
        const char *file;
        QString err;
    } cases[] = {
        {"nopass.VexRadioConfig",
         QStringLiteral("Error: nopass.VexRadioConfig holds no caster password: save it with the password, or test the "
                        "radio itself with port:N.\n")},
        {"old.VexRadioConfig",
         QStringLiteral("Error: old.VexRadioConfig holds no network bridge values (NETTYPE to NETAGENT); nothing to "
                        "test.\n")},
        {"badport.VexRadioConfig",
         QStringLiteral("Error: Server port \"21O1\" cannot be sent to the radio: a whole number from 1 to 65535, "
                        "digits only.\n")},
        {"port:x", QStringLiteral("Error: 'port:x' names no port; a radio is port:N (N from 1 to 256), "
                                  "port:tcp://HOST:PORT or port:rfc2217://HOST:PORT.\n")},
    };
    for (const auto &c : cases) {
        // No timeout is passed, since each case must fail while the input is checked.
        const Result r = Run({QStringLiteral("caster-test"), QString::fromLatin1(c.file)});
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_EQ(r.out, QString()) << c.file;
        EXPECT_EQ(r.err, c.err) << c.file;
    }
}

// The radio's own values, password included, are read and tested; nothing
// is written into the radio.
TEST_F(CliCasterTest, ARadioIsReadWithItsPasswordAndLeftAsItWas)
{
    // The radio's state carries the caster's port, address, mount, user and password, so
    // caster-test takes them from the radio instead of a file.
    sim::RadioState state = CleanState();
    state.SetValue('i', QByteArray(1, 4));
    state.SetValue('y', QByteArray(1, 1));
    state.SetValue('z', QByteArray::number(caster.casterPort));
    state.SetValue('A', "127.0.0.1");
    state.SetValue('B', Str2StrCaster::kMount);
    state.SetValue('C', Str2StrCaster::kUser);
    state.SetValue('D', Str2StrCaster::kPassword);
    engine.SetState(state);
    StartRadio();
    caster.FeedCorrections();
    const Result r = Run({QStringLiteral("caster-test"), QStringLiteral("port:%1").arg(kCom),
                                    QStringLiteral("--timeout"), QStringLiteral("3")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Caster 127.0.0.1:%1 accepted surveyor for RTCM3_NEAR: ")
                                     .arg(caster.casterPort)))
        << r.out.toStdString();
    EXPECT_FALSE((r.out + r.err).contains(QLatin1String(Str2StrCaster::kPassword)));
    // A frame whose second byte is W counts as a write here, and none may appear.
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_FALSE(f.raw.size() > 1 && f.raw[1] == 'W') << "a write went to the radio";
}
