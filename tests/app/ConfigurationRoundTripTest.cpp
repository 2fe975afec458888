#include "SimulatedRadio.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/LogModel.h"

#include <QTemporaryDir>

namespace {

// The registers an upload writes, by read letter.
const char kWritten[] = {'i', 'g', 'h', 'I', 'd', 'e', 'f', 'G', 'H', 'w', 'x', 'r'};

// A radio with every setting away from the simulator's defaults and a full
// table of 200 channels, the last one the highest frequency the wire holds.
sim::RadioState FullRadio()
{
    sim::RadioState s = sim::RadioState::Defaults();
    s.SetValue('i', QByteArray(1, 3));
    s.SetValue('g', QByteArray(1, char(199)));
    s.SetValue('h', QByteArray(1, 9));
    s.SetValue('I', QByteArray(1, 0));
    s.SetValue('d', QByteArray(1, 1));
    s.SetValue('e', QByteArray(1, 4));
    s.SetValue('f', QByteArray(1, 2));
    s.SetValue('G', QByteArray("KD2XYZ/BASE"));
    s.SetValue('H', QByteArray(1, char(255)));
    s.SetValue('w', QByteArray(" 9.5"));
    s.SetValue('x', QByteArray("99.9"));
    // A radio whose range takes in the extreme channel, so the upload's
    // check against the radio's own range lets it through.
    s.SetValue('p', QByteArray("1.000"));
    s.SetValue('o', QByteArray("4295.000"));
    QByteArray table;
    for (int i = 0; i < 199; ++i)
        table += sim::RadioState::ChannelRecord(450000000 + quint32(i) * 12500, 460000000 + quint32(i) * 25000, i % 2);
    table += sim::RadioState::ChannelRecord(0xFFFFFFFFu, 1000000, 1);
    s.SetValue('r', table);
    return s;
}

// The radio the configuration goes into: the simulator's defaults, with the
// same wide range.
sim::RadioState OtherRadio()
{
    sim::RadioState s = sim::RadioState::Defaults();
    s.SetValue('p', QByteArray("1.000"));
    s.SetValue('o', QByteArray("4295.000"));
    return s;
}

class ConfigurationRoundTrip : public SimulatedRadio {
protected:
    void ExpectRadioHoldsWhatItHeld(const sim::RadioState &before)
    {
        const sim::RadioState after = engine.State();
        for (const char letter : kWritten)
            EXPECT_EQ(after.Value(letter), before.Value(letter)) << "register " << letter;
        EXPECT_EQ(engine.SaveCount(), 1);
    }

    QTemporaryDir dir;
    LogModel log;
};

// Download, Save, Open into a form that held something else, Upload into a
// radio that held something else: every byte the radio held comes back,
// channel 199 included.
TEST_F(ConfigurationRoundTrip, ThroughTheWindowEveryRegisterComesBackByteForByte)
{
    const sim::RadioState before = FullRadio();
    engine.SetState(before);
    StartRadio();
    ASSERT_EQ(Count(Download()), 0);
    const QString path = dir.filePath(QStringLiteral("full.VexRadioConfig"));
    ASSERT_EQ(SaveConfiguration(form, log, path).outcome, CommandResult::Outcome::Done);

    form.RadioMode.SetIndex(0);
    form.CallSign.SetText(QStringLiteral("OTHER"));
    for (int row = 1; row <= 200; ++row)
        form.Grid.SetRowTexts(row, {QStringLiteral("462"), QStringLiteral("462"), QStringLiteral("25")});
    ASSERT_EQ(LoadConfiguration(form, log, path).outcome, CommandResult::Outcome::Done);

    engine.SetState(OtherRadio());
    EXPECT_EQ(Count(Upload(Workflows::FccAnswer::Accept)), 0);
    ExpectRadioHoldsWhatItHeld(before);
}

// The same without a window: the configuration a download returns, written
// and read back as a file, uploaded as it is.
TEST_F(ConfigurationRoundTrip, WithoutAWindowTheFileCarriesTheWholeConfiguration)
{
    const sim::RadioState before = FullRadio();
    engine.SetState(before);
    StartRadio();
    const RunOutcome download = Download();
    ASSERT_EQ(Count(download), 0);
    const QString path = dir.filePath(QStringLiteral("full.VexRadioConfig"));
    WriteConfigurationFile(download.configuration, path);
    const ConfigurationFileRead read = ReadConfigurationPath(path);
    RadioConfiguration fromFile = read.configuration;
    fromFile.channels = read.Table();
    EXPECT_TRUE(fromFile.settings == download.configuration.settings);
    EXPECT_TRUE(fromFile.channels == download.configuration.channels);

    engine.SetState(OtherRadio());
    EXPECT_EQ(Count(UploadConfiguration(fromFile, Workflows::FccAnswer::Accept)), 0);
    ExpectRadioHoldsWhatItHeld(before);
}

} // namespace

namespace {
// The network bridge of a radio in bridge mode travels: read into its
// fields, and written back as shown.
TEST_F(ConfigurationRoundTrip, TheNetworkBridgeOfABridgeRadioIsReadAndWrittenBack)
{
    sim::RadioState bridge = sim::RadioState::Defaults();
    bridge.SetValue('i', QByteArray(1, 4));
    engine.SetState(bridge);
    StartRadio();
    const sim::RadioState before = engine.State();
    ASSERT_EQ(Count(Download()), 0);
    EXPECT_EQ(form.ServerType.Index(), quint8(before.Value('y').at(0)));
    EXPECT_EQ(form.ServerPort.Text().toLatin1(), before.Value('z'));
    EXPECT_EQ(form.ServerAddress.Text().toLatin1(), before.Value('A'));
    EXPECT_EQ(form.MountPoint.Text().toLatin1(), before.Value('B'));

    form.ServerAddress.SetText(QStringLiteral("198.51.100.7"));
    EXPECT_EQ(Count(Upload(Workflows::FccAnswer::Accept)), 0);
    EXPECT_EQ(engine.State().Value('A'), QByteArray("198.51.100.7"));
    EXPECT_EQ(engine.State().Value('B'), before.Value('B'));
}
} // namespace
