// The whole download and upload as a user runs them against a radio on a
// serial server: ser2net itself serves the simulated radio's
// pseudo-terminal on loopback, as raw TCP and with COM-port control.
#include "../radio/RegisterReads.h"
#include "Ser2netServer.h"
#include "SimulatedRadio.h"
#include "app/core/BaudScan.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

namespace {
using Kind = Ser2netServer::Kind;

// Bytes 0xFF in the radio's answers and in what is written to it: a Telnet
// layer that fails to undo or to add the doubling changes them.
sim::RadioState StateWithIacBytes()
{
    sim::RadioState state = sim::RadioState::Defaults();
    // The interval register is the single byte 0xFF. The download must show it as "255" and the
    // upload must send it back unchanged.
    state.SetValue('H', QByteArray(1, '\xFF')); // a call sign every 255 minutes
    QByteArray table = state.Value('r');
    // Both frequency values end in 0xFF. 0x1B7B40FF is 461,062,399 and 0x1B7BFFFF is 461,111,295,
    // which is what the grid row is expected to show.
    table.append(sim::RadioState::ChannelRecord(0x1B7B40FF, 0x1B7BFFFF, 1));
    state.SetValue('r', table);
    return state;
}
} // namespace

// Runs the simulated radio fixture behind a ser2net server instead of a direct port.
class SerialServerTest : public SimulatedRadio {
protected:
    // The radio behind ser2net, and the form's port set to the server.
    void Serve(Kind kind, const sim::RunnerOptions &options = {})
    {
        // The server is started on runner's slave path, so StartRadio has to run first.
        StartRadio(options);
        const QString error = server.Start(runner->SlavePath(), kind);
        // A failed ASSERT here only returns from Serve; the calling test goes on with the port
        // unchanged.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The form's port list becomes the server's address alone, selected, so Download and
        // Upload go through ser2net.
        form.Port.SetItems({server.Address()}, 0);
    }

    QStringList Logged(const QString &pattern) const
    {
        // Returns every log line matching the pattern, so callers can check how many times a line
        // was logged.
        return lines.filter(QRegularExpression(pattern));
    }

    Ser2netServer server;
};

TEST_F(SerialServerTest, EitherKindOfServerDownloadsTheWholeRadio)
{
    for (const Kind kind : {Kind::Rfc2217, Kind::RawTcp}) {
        SCOPED_TRACE(kind == Kind::Rfc2217 ? "rfc2217" : "tcp");
        // A TEST_F is set up once, so each kind tears the fixture down and sets it up again.
        // Clearing lines keeps each kind's counts its own.
        TearDown();
        lines.clear();
        SetUp();
        engine.SetState(StateWithIacBytes());
        Serve(kind);

        EXPECT_EQ(Count(Download()), 0);
        EXPECT_TRUE(prompts.messages.isEmpty()) << MessageTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(form.CallSign.Text(), QStringLiteral("WQZX123"));
        EXPECT_EQ(form.CallSignInterval.Text(), QStringLiteral("255"));
        EXPECT_EQ(form.DeviceInfo.Cell(1, 1), QStringLiteral("TR35U2307A0042"));
        // The record added after the radio's own, with its 0xFF bytes intact.
        const int row = sim::RadioState::Defaults().ChannelCount() + 1;
        EXPECT_EQ(form.Grid.RowTexts(row), (ChannelRowTexts{QStringLiteral("461.062,399"),
                                                            QStringLiteral("461.111,295"), QStringLiteral("12.5 KHz")}));
        EXPECT_FALSE(radio->IsOpen());

        // The address is escaped because it holds characters that regular expressions treat
        // specially.
        const QString address = QRegularExpression::escape(server.Address());
        // The log writes the rate with a thousands separator, so 115200 appears as "115,200".
        EXPECT_EQ(Logged(QStringLiteral("^>Opening %1 at 115,200 baud").arg(address)).size(), 1);
        EXPECT_EQ(Logged(QStringLiteral("^> %1 closed\\.$").arg(address)).size(), 1);
        // On loopback the round trip is expected below 0.1 s, matched as "0.0" and two more
        // digits.
        EXPECT_EQ(Logged(QStringLiteral("^> Round trip to %1: 0\\.0[0-9]{2} s").arg(address)).size(), 1);
        EXPECT_EQ(Logged(QStringLiteral("is raw TCP")).size(), kind == Kind::RawTcp ? 1 : 0);
        // ser2net on a pseudo-terminal has no modem lines to confirm.
        EXPECT_EQ(Logged(QStringLiteral("did not confirm DTR and RTS")).size(), kind == Kind::Rfc2217 ? 1 : 0);
    }
}

TEST_F(SerialServerTest, AnUploadThroughTheServerLeavesExactlyItsValuesInTheRadio)
{
    // The state before the upload is kept to build the exact state expected after it.
    const sim::RadioState before = StateWithIacBytes();
    engine.SetState(before);
    Serve(Kind::Rfc2217);
    ASSERT_EQ(Count(Download()), 0);
    FillCleanConfiguration();
    // 255 minutes raises the FCC question answered below.
    form.CallSignInterval.SetText(QStringLiteral("255"));
    // Frames from the download are cleared so the check below sees only the upload.
    engine.ClearFrames();

    // 255 minutes is an FCC finding; the user takes it on.
    prompts.yesNoAnswers.push_back(true);

    EXPECT_EQ(Count(Upload()), 0);
    // Exactly one save must reach the radio.
    EXPECT_EQ(engine.SaveCount(), 1);

    // Every register as an upload over a cable leaves it, and no other.
    sim::RadioState expected = before;
    expected.SetValue('i', QByteArray(1, 3));
    expected.SetValue('h', QByteArray(1, 6));
    expected.SetValue('I', QByteArray(1, 0));
    expected.SetValue('d', QByteArray(1, 2));
    expected.SetValue('e', QByteArray(1, 1));
    expected.SetValue('f', QByteArray(1, 4));
    expected.SetValue('G', QByteArray("KD2XYZ"));
    // 0xFF must arrive as one byte, whatever doubling the server's layer applies in between.
    expected.SetValue('H', QByteArray(1, '\xFF'));
    expected.SetValue('w', QByteArray("11.8"));
    expected.SetValue('x', QByteArray("10.2"));
    expected.SetValue('g', QByteArray(1, 1));
    expected.SetValue('r', sim::RadioState::ChannelRecord(461025000, 461025000, 1)
                               + sim::RadioState::ChannelRecord(464500000, 469500000, 1)
                               + sim::RadioState::ChannelRecord(451500000, 451500000, 1));
    // The date register is copied from the radio after the save, so only the other registers are
    // really compared.
    expected.SetValue('s', engine.State().Value('s')); // the date of the save
    // Comparing as std::string lets a failure print both whole texts.
    EXPECT_EQ(engine.State().ToText().toStdString(), expected.ToText().toStdString());
}

TEST_F(SerialServerTest, TheCableRateSearchSetsEachRateOnTheServersPort)
{
    sim::RunnerOptions options;
    // The radio listens at 9600 while the form asks for 115200. The search has to find 9600, and
    // the queued yes accepts it.
    options.cableBaud = 9600;
    Serve(Kind::Rfc2217, options);
    SelectBaud("115200");
    prompts.yesNoAnswers.push_back(true);

    EXPECT_EQ(Count(Download()), 0);
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("The radio answers at 9600 baud, not 115200. Use 9600 baud?")});
    EXPECT_EQ(form.Baud.Text(), QStringLiteral("9600"));
    EXPECT_EQ(form.CallSign.Text(), QStringLiteral("WQZX123"));
    EXPECT_GE(LogIndex(QStringLiteral(" Wakeup at 9600 baud: OK")), 0);
    // Each try reopened the server's port at its own rate.
    const QString address = QRegularExpression::escape(server.Address());
    EXPECT_EQ(Logged(QStringLiteral("^>Opening %1 at 9,600 baud").arg(address)).size(), 1);
    const QRegularExpression took(QStringLiteral("^> Cable rate search took ([0-9.]+) s\\.$"));
    const QStringList search = lines.filter(took);
    ASSERT_EQ(search.size(), 1);
    // The search's own reported time must stay within kBaudScanBudget.
    EXPECT_LE(took.match(search.first()).captured(1).toDouble(), kBaudScanBudget);
}

TEST_F(SerialServerTest, AServerKilledDuringAnUploadEndsItAsAVanishedPortWithNothingSaved)
{
    // The server dies as the channel table is about to be written: before
    // its frame leaves, or once it is on its way and its answer awaited.
    const struct {
        const char *what;
        bool afterSending;
    } cases[] = {{"before sending", false}, {"awaiting the answer", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        lines.clear();
        SetUp();
        Serve(Kind::Rfc2217);
        ASSERT_EQ(Count(Download()), 0);
        FillCleanConfiguration();
        // writing becomes true at the first log line naming Tavo_SetChannels. killed makes sure
        // the server is killed only once.
        bool writing = false;
        bool killed = false;
        SetLogHandler([&](const QString &s) {
            // This handler replaces the fixture's, so it must keep filling lines for Logged to
            // work.
            lines << SplitLogText(s);
            writing = writing || s.contains(QStringLiteral("Tavo_SetChannels"));
            // Without afterSending the kill comes on the first line once writing starts. With it,
            // the kill waits for a line starting "Send ", so the frame is already out.
            if (writing && !killed && (!c.afterSending || s.startsWith(QStringLiteral("Send ")))) {
                killed = true;
                server.Kill();
            }
        });

        const RunOutcome result = Upload();
        EXPECT_TRUE(killed);
        EXPECT_NE(Count(result), 0);
        // A killed server has to be reported as a disconnection, not a failure or a silent radio.
        EXPECT_EQ(result.ending, RunEnding::Disconnected);
        EXPECT_FALSE(status.last().contains(QStringLiteral("updated")));
        EXPECT_TRUE(radio->PortVanished());
        EXPECT_FALSE(radio->IsOpen());
        EXPECT_EQ(Logged(QStringLiteral("^> %1 vanished while open \\(").arg(QRegularExpression::escape(server.Address())))
                      .size(),
                  1);
        // No save may reach the radio after the server dies.
        EXPECT_EQ(engine.SaveCount(), 0);
    }
}

TEST_F(SerialServerTest, OneRadioObjectOpensTheSameRadioDirectlyAndThroughTheServer)
{
    Serve(Kind::Rfc2217);
    ASSERT_EQ(Count(Download()), 0);
    // The port item is written "COM 7"-style with a space, while the log below is matched without
    // one.
    form.Port.SetItems({QStringLiteral("COM %1").arg(kCom)}, 0);
    ASSERT_EQ(Count(Download()), 0);
    form.Port.SetItems({server.Address()}, 0);
    EXPECT_EQ(Count(Download()), 0);
    // Both server downloads log an rfc2217 open and the direct one logs a COM open, all from the
    // same radio object.
    EXPECT_EQ(Logged(QStringLiteral("^>Opening COM%1 at ").arg(kCom)).size(), 1);
    EXPECT_EQ(Logged(QStringLiteral("^>Opening rfc2217://")).size(), 2);
}

TEST_F(SerialServerTest, TheWakeUpMeasuresTheRoundTripThroughTheServer)
{
    // A radio (or a link) that answers 150 ms late.
    sim::RunnerOptions options;
    // 150 ms of latency must show up in the measured round trip.
    options.latencyMs = 150;
    Serve(Kind::Rfc2217, options);
    EXPECT_EQ(Count(Download()), 0);
    const QRegularExpression measured(QStringLiteral("^> Round trip to .*: ([0-9.]+) s, added to every reply time\\.$"));
    const QStringList found = lines.filter(measured);
    ASSERT_EQ(found.size(), 1);
    const double seconds = measured.match(found.first()).captured(1).toDouble();
    EXPECT_GE(seconds, 0.15);
    // The upper bound of 0.25 s leaves room for scheduling on top of the 150 ms latency.
    EXPECT_LT(seconds, 0.25);
    // The log prints three decimals, so the stored value may differ from it by up to 0.0005.
    EXPECT_NEAR(radio->RoundTrip(), seconds, 0.0005);
}

TEST_F(SerialServerTest, OverRawTcpNoOtherRateIsTriedOrClaimed)
{
    // ser2net's line stays at its own 115200 baud whatever the program
    // chooses, and the radio listens at 9600.
    sim::RunnerOptions options;
    options.cableBaud = 9600;
    Serve(Kind::RawTcp, options);
    SelectBaud("9600");
    prompts.yesNoAnswers.push_back(true);

    const RunOutcome result = Download();
    EXPECT_NE(Count(result), 0);
    // No answer came at 9600 over the raw server, whose line stays at 115200.
    EXPECT_FALSE(result.radioAnswered);
    EXPECT_EQ(Logged(QStringLiteral("^> No answer at 9600 baud; %1 is raw TCP, so the other cable rates cannot be "
                                    "tried from here\\.$")
                         .arg(QRegularExpression::escape(server.Address())))
                  .size(),
              1);
    // No wakeup line at all shows that no other rate was tried.
    EXPECT_TRUE(Logged(QStringLiteral("^ Wakeup at ")).isEmpty());
    // The queued answer is still there, so no question about a rate was asked.
    EXPECT_EQ(prompts.yesNoAnswers.size(), 1u); // no rate was offered
    EXPECT_FALSE(radio->IsOpen());
}

TEST_F(SerialServerTest, AServerWhoseDeviceIsMissingSaysSo)
{
    StartRadio();
    // ser2net starts even for a device that does not exist. The failure only appears when the
    // program connects.
    const QString error = server.Start(QStringLiteral("/dev/ttyUSB-none"), Kind::Rfc2217);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    form.Port.SetItems({server.Address()}, 0);
    const RunOutcome result = Download();
    EXPECT_EQ(result.ending, RunEnding::PortNotOpened);
    // The cause must quote the server's own refusal after the address.
    EXPECT_TRUE(result.cause.startsWith(QStringLiteral("Cannot open %1: the server closed the connection: \"Device "
                                                       "open failure")
                                            .arg(server.Address())))
        << result.cause.toStdString();
    EXPECT_FALSE(radio->IsOpen());
}

// Radios of a fleet each run on a thread of their own; a network port is
// made and waits on its radio's thread like a local one.
TEST(SerialServerThreads, RadiosOnThreadsOfTheirOwnEachReachTheirServer)
{
    TempConfigHome home;
    constexpr int kRadios = 2;
    sim::RadioEngine engines[kRadios];
    std::unique_ptr<sim::PtyRunner> runners[kRadios];
    Ser2netServer servers[kRadios];
    QString addresses[kRadios];
    for (int i = 0; i < kRadios; ++i) {
        sim::RadioState state = sim::RadioState::Defaults();
        // Each radio gets its own serial, ending in 50 and 51, so a thread reading the other radio
        // would fail.
        state.SetValue('n', QStringLiteral("TR35U2307A00%1").arg(50 + i).toLatin1());
        engines[i].SetState(state);
        runners[i] = std::make_unique<sim::PtyRunner>(engines[i]);
        QString error;
        ASSERT_TRUE(runners[i]->Start(&error)) << error.toStdString();
        // The first radio is served with COM-port control and the second as raw TCP, so both kinds
        // run at once.
        error = servers[i].Start(runners[i]->SlavePath(), i == 0 ? Ser2netServer::Kind::Rfc2217
                                                                 : Ser2netServer::Kind::RawTcp);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        addresses[i] = servers[i].Address();
    }

    QString serials[kRadios];
    QString lastLines[kRadios];
    std::vector<std::unique_ptr<QThread>> threads;
    threads.reserve(kRadios);
    for (int i = 0; i < kRadios; ++i) {
        // The arrays are captured by reference and i by value, so each thread writes only its own
        // slots.
        threads.emplace_back(QThread::create([&, i] {
            QStringList log;
            // Each thread's last line is expected to name its own address, so the lines logged
            // here must be this thread's only. The handler is cleared before the thread ends.
            SetLogHandler([&log](const QString &s) { log << s; });
            TavoRadio radio(std::make_unique<AnyPort>());
            QByteArray R;
            // The serial is read only if the open and the wake both succeed. Otherwise serials[i]
            // stays empty and the check below fails.
            if (radio.Open(addresses[i], QStringLiteral("115200")) && radio.Wake(R))
                ReadText(radio, RegisterId::SerialNumber, serials[i]);
            radio.Close();
            // value() gives an empty string if nothing was logged, instead of indexing out of
            // range.
            lastLines[i] = log.value(log.size() - 1);
            SetLogHandler({});
        }));
    }
    QEventLoop loop;
    int running = kRadios;
    for (const std::unique_ptr<QThread> &thread : threads) {
        // The lambda has the loop as its context, so it runs on the test's thread. running needs
        // no lock.
        QObject::connect(thread.get(), &QThread::finished, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
        thread->start();
    }
    // The 20 s timer ends the loop even if a thread never finishes.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // Waiting on each thread makes sure both have finished before their results are read.
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->wait();

    for (int i = 0; i < kRadios; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(serials[i], QStringLiteral("TR35U2307A00%1").arg(50 + i));
        // The close line is logged starting with a carriage return and newline.
        EXPECT_EQ(lastLines[i], QStringLiteral("\r\n> %1 closed.").arg(addresses[i]));
        runners[i]->Stop();
    }
}
