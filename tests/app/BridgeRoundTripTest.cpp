// A network bridge radio through files and backups: its caster settings
// come back byte for byte, and a file saved without the password leaves the
// radio's own in place.
#include "SimulatedRadio.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/UploadBackup.h"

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
