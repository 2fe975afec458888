// A network bridge radio through files and backups: its caster settings
// come back byte for byte, and a file saved without the password leaves the
// radio's own in place.
#include "SimulatedRadio.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/FormConfiguration.h"
#include "app/core/LogModel.h"
#include "app/core/UploadBackup.h"
#include "util/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The bridge's registers, by read letter.
const char kBridgeLetters[] = "yzABCDEF";
constexpr char kPasswordLetter = 'D';

// A bridge radio whose every bridge value differs from the simulator's defaults.
sim::RadioState BridgeRadio()
{
    sim::RadioState s = sim::RadioState::Defaults();
    s.SetValue('i', QByteArray(1, 4)); // work mode 4
    s.SetValue('y', QByteArray(1, 1));
    s.SetValue('z', QByteArray("2102"));
    s.SetValue('A', QByteArray("198.51.100.23"));
    s.SetValue('B', QByteArray("MOUNT_B2"));
    s.SetValue('C', QByteArray("crew-7"));
    s.SetValue('D', QByteArray("p@ss 7"));
    s.SetValue('E', QByteArray("m2m.carrier"));
    s.SetValue('F', QByteArray("NTRIP Crew7"));
    return s;
}

int Mode(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

class BridgeRoundTrip : public SimulatedRadio {
protected:
    // Downloads the bridge radio with its bridge values.
    RadioConfiguration DownloadBridgeRadio()
    {
        engine.SetState(BridgeRadio());
        form.NetworkBridgeEnabled.SetValue(true);
        const RunOutcome download = Download();
        EXPECT_EQ(Count(download), 0);
        return download.configuration;
    }

    RadioConfiguration ThroughFile(const RadioConfiguration &c, bool withPassword)
    {
        const QString path = dir.filePath(withPassword ? QStringLiteral("with.VexRadioConfig")
                                                       : QStringLiteral("without.VexRadioConfig"));
        ConfigurationFileOptions options;
        options.includeCasterPassword = withPassword;
        WriteConfigurationFile(c, path, options);
        const ConfigurationFileRead read = ReadConfigurationPath(path);
        RadioConfiguration fromFile = read.configuration;
        fromFile.channels = read.Table();
        return fromFile;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(BridgeRoundTrip, AFileWithThePasswordPutsEveryBridgeRegisterBackByteForByte)
{
    StartRadio();
    const sim::RadioState before = BridgeRadio();
    const RadioConfiguration fromFile = ThroughFile(DownloadBridgeRadio(), true);

    engine.SetState(sim::RadioState::Defaults());
    form.NetworkBridgeEnabled.SetValue(false);
    EXPECT_EQ(Count(UploadConfiguration(fromFile, Workflows::FccAnswer::Accept)), 0);
    for (const char *letter = kBridgeLetters; *letter; ++letter)
        EXPECT_EQ(engine.State().Value(*letter), before.Value(*letter)) << *letter;
    EXPECT_EQ(engine.SaveCount(), 1);
}

TEST_F(BridgeRoundTrip, AFileWithoutThePasswordLeavesTheRadiosPasswordUntouched)
{
    StartRadio();
    const sim::RadioState before = BridgeRadio();
    const RadioConfiguration fromFile = ThroughFile(DownloadBridgeRadio(), false);
    ASSERT_TRUE(fromFile.network.password.IsAbsent());

    const sim::RadioState other = sim::RadioState::Defaults();
    engine.SetState(other);
    engine.ClearFrames();
    const RunOutcome upload = UploadConfiguration(fromFile, Workflows::FccAnswer::Accept);
    EXPECT_EQ(Count(upload), 0) << upload.problems.join(QLatin1Char('\n')).toStdString();
    for (const char *letter = kBridgeLetters; *letter; ++letter) {
        const QByteArray expected = *letter == kPasswordLetter ? other.Value(*letter) : before.Value(*letter);
        EXPECT_EQ(engine.State().Value(*letter), expected) << *letter;
    }
    // Not written, and not read back either: the read-back counts the rest.
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_FALSE(f.raw.size() > 5 && f.raw[1] == 'W' && f.raw[5] == 'E') << "the password register was written";
    EXPECT_EQ(engine.SaveCount(), 1);
    EXPECT_GE(LogIndex(QStringLiteral("Read back: all ")), 0);
}

// A backup restores a bridge whole, so it carries the password, and is
// kept where only its owner can read it, even in a folder an older version
// made for everyone.
TEST_F(BridgeRoundTrip, BackupsCarryThePasswordInAFolderAndFileOnlyTheOwnerCanRead)
{
    StartRadio();
    const RadioConfiguration radio = DownloadBridgeRadio();

    const QString fresh = dir.filePath(QStringLiteral("new/backups"));
    const QString path = WriteBackup(radio, fresh);
    EXPECT_EQ(Mode(fresh), 0700);
    EXPECT_EQ(Mode(path), 0600);
    const ConfigurationFileRead read = ReadConfigurationPath(path);
    ASSERT_TRUE(read.configuration.network.password.IsKnown());
    EXPECT_EQ(read.configuration.network.password.Value().Reveal(), QStringLiteral("p@ss 7"));

    const QString old = dir.filePath(QStringLiteral("old"));
    ASSERT_TRUE(QDir().mkpath(old));
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString second = WriteBackup(radio, old);
    EXPECT_EQ(Mode(old), 0700);
    EXPECT_EQ(Mode(second), 0600);
}

// A file that holds the caster password is its owner's alone, whoever
// writes it (a download with the password, the window's Save with "Include
// the caster password"), and an existing file readable by others is
// narrowed when it is written with the password; without it the file keeps
// its mode.
TEST_F(BridgeRoundTrip, AFileWithThePasswordIsTheOwnersAloneNewOrRewritten)
{
    StartRadio();
    const RadioConfiguration radio = DownloadBridgeRadio();
    const mode_t oldMask = ::umask(022);
    const QString fresh = dir.filePath(QStringLiteral("fresh.VexRadioConfig"));
    const QString shared = dir.filePath(QStringLiteral("shared.VexRadioConfig"));
    const QString saved = dir.filePath(QStringLiteral("saved.VexRadioConfig"));
    const QString without = dir.filePath(QStringLiteral("without.VexRadioConfig"));
    for (const QString &path : {shared, saved, without}) {
        WriteConfigurationFile(radio, path);
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        ASSERT_EQ(Mode(path), 0644);
    }
    ConfigurationFileOptions withPassword;
    withPassword.includeCasterPassword = true;
    WriteConfigurationFile(radio, fresh, withPassword);
    WriteConfigurationFile(radio, shared, withPassword);
    form.SaveCasterPassword.SetValue(true);
    LogModel log;
    EXPECT_EQ(SaveConfiguration(form, log, saved).outcome, CommandResult::Outcome::Done);
    WriteConfigurationFile(radio, without);
    ::umask(oldMask);

    for (const QString &path : {fresh, shared, saved}) {
        EXPECT_EQ(Mode(path), 0600) << path.toStdString();
        EXPECT_TRUE(ReadConfigurationPath(path).configuration.network.password.IsKnown()) << path.toStdString();
    }
    EXPECT_EQ(Mode(without), 0644);
}

// What the upload takes from an upload's own backup folder is the default.
TEST_F(BridgeRoundTrip, TheUploadsOwnBackupIsOwnerOnly)
{
    StartRadio();
    FillCleanConfiguration();
    const RunOutcome result = Upload(Workflows::FccAnswer::Accept);
    ASSERT_EQ(Count(result), 0);
    EXPECT_EQ(Mode(QFileInfo(result.backupPath).absolutePath()), 0700);
    EXPECT_EQ(Mode(result.backupPath), 0600);
}

namespace {
bool ReadsAnyBridgeRegister(const QList<sim::ReceivedFrame> &frames)
{
    for (const sim::ReceivedFrame &f : frames) {
        if (f.raw.size() > 5 && f.raw[1] == 'R' && QByteArray(kBridgeLetters).contains(f.raw[5]))
            return true;
    }
    return false;
}
} // namespace

// The radio's own work mode decides: a bridge radio is read whole although
// the window showed another mode, and any other radio's bridge is not read.
TEST_F(BridgeRoundTrip, ADownloadReadsTheBridgeExactlyWhenTheRadioIsInBridgeMode)
{
    StartRadio();
    engine.SetState(BridgeRadio());
    form.RadioMode.SetIndex(1);
    ASSERT_FALSE(form.NetworkBridgeEnabled.Value());
    const RunOutcome bridge = Download();
    EXPECT_EQ(bridge.ending, RunEnding::Done) << ClosingSentence(bridge).toStdString();
    EXPECT_EQ(bridge.steps, 18 + 8) << "the bar grew by the eight bridge reads";
    EXPECT_TRUE(bridge.configuration.network.enabled);
    EXPECT_TRUE(form.NetworkBridgeEnabled.Value());
    EXPECT_EQ(form.MountPoint.Text(), QStringLiteral("MOUNT_B2"));
    EXPECT_EQ(form.Password.Text(), QStringLiteral("p@ss 7"));

    engine.SetState(sim::RadioState::Defaults());
    engine.ClearFrames();
    const RunOutcome plain = Download();
    EXPECT_EQ(plain.ending, RunEnding::Done);
    EXPECT_FALSE(plain.configuration.network.enabled);
    EXPECT_FALSE(ReadsAnyBridgeRegister(engine.Frames()));
    EXPECT_FALSE(form.NetworkBridgeEnabled.Value());
}

// The backup before an upload keeps a bridge radio's caster settings, so
// that restoring it puts them back, even when the configuration sent is not
// a bridge's.
TEST_F(BridgeRoundTrip, TheBackupOfABridgeRadioKeepsItsCasterSettings)
{
    StartRadio();
    engine.SetState(BridgeRadio());
    FillCleanConfiguration();
    ASSERT_FALSE(form.NetworkBridgeEnabled.Value());
    const RunOutcome result = Upload(Workflows::FccAnswer::Accept);
    ASSERT_EQ(result.ending, RunEnding::Done) << ClosingSentence(result).toStdString();
    const ConfigurationFileRead read = ReadConfigurationPath(result.backupPath);
    const NetworkBridge &n = read.configuration.network;
    ASSERT_TRUE(n.enabled);
    EXPECT_EQ(n.mountPoint.Value(), QStringLiteral("MOUNT_B2"));
    ASSERT_TRUE(n.password.IsKnown());
    EXPECT_EQ(n.password.Value().Reveal(), QStringLiteral("p@ss 7"));
}

// In the window an empty password field is "not given": the radio keeps
// its own, and opening a file without the password empties the field
// rather than send an earlier radio's password to this one.
TEST_F(BridgeRoundTrip, AnEmptyPasswordFieldLeavesTheRadiosPasswordAsItIs)
{
    StartRadio();
    DownloadBridgeRadio();
    form.Password.SetText(QStringLiteral("old one"));
    const RadioConfiguration withoutPassword = ThroughFile(ConfigurationOfForm(form, CurrentNumberFormat()).configuration, false);
    ShowConfiguration(form, withoutPassword);
    EXPECT_TRUE(form.Password.Text().isEmpty());
    EXPECT_TRUE(ConfigurationOfForm(form, CurrentNumberFormat()).configuration.network.password.IsAbsent());

    const RunOutcome upload = Upload(Workflows::FccAnswer::Accept);
    EXPECT_EQ(upload.ending, RunEnding::Done) << ClosingSentence(upload).toStdString();
    EXPECT_EQ(engine.State().Value(kPasswordLetter), QByteArray("p@ss 7"));
}
