/*
 * Tests how settings are read from and written to the INI file at SettingsFilePath, under a
 * temporary home from TempConfigHome. ReadSettings fills a record starting from the given
 * defaults, creates the settings folder on first use, and logs through the handler the fixture
 * installs. It can also report an unreadable file through an optional problem string.
 * WriteSettings merges the record into the existing text so unknown lines survive, and refuses to
 * replace a file it could not read. ParseSettings and MergeSettings do the same work on bytes and
 * touch no file.
 */
#include "TempConfigHome.h"
#include "files/SettingsFile.h"
#include "util/Error.h"
#include "util/LogSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Each test runs in its own temporary config home and collects every log line in log, so it can
// compare them.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLogHandler([this](const QString &s) { log << s; });
    }
    // The handler captures this, so it is removed before the fixture is destroyed.
    void TearDown() override { SetLogHandler({}); }

    void WriteRaw(const QByteArray &text)
    {
        // Makes the folder itself, so raw text can be written before any ReadSettings call has
        // created it.
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        QFile f(SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray ReadRaw()
    {
        QFile f(SettingsFilePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    TempConfigHome home;
    QStringList log;
};

// Sets only the window geometry and the configuration file; tests compare against these numbers,
// such as Left 10 and Height 620, when the file holds no value.
SettingsRecord Defaults()
{
    SettingsRecord d;
    d.Left = 10;
    d.Top = 20;
    d.Width = 735;
    d.Height = 620;
    d.LastConfigurationFile = DefaultConfigurationFile();
    return d;
}
} // namespace

TEST_F(SettingsFileTest, FirstStartCreatesTheFolderAndTakesEveryDefault)
{
    const SettingsRecord r = ReadSettings(Defaults());
    const QString folder = QDir(home.Path()).filePath(QStringLiteral("Corvane/TavoRadio"));
    // First start gives two log lines: one for the folder being created, then one for the file
    // being read, each with a leading blank.
    EXPECT_EQ(log, (QStringList{QStringLiteral(" Creating settings folder '%1'").arg(folder),
                                QStringLiteral(" Reading configuration from '%1/Settings.ini'").arg(folder)}));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Height, 620);
    EXPECT_EQ(r.COMPort, QStringLiteral("COM 1"));
    EXPECT_EQ(r.BAUDRate, 4);
    EXPECT_FALSE(r.ExtendedLogging);
    EXPECT_TRUE(r.LastConfigurationFile.endsWith(QStringLiteral("/VexR_RadioConfiguration.VexRadioConfig")));
    // A password is present after a read, yet, as later tests show, it is written only when the
    // file already held one.
    EXPECT_EQ(r.ProgrammingPassword, QStringLiteral("73150462"));
}

TEST_F(SettingsFileTest, WrittenValuesReadBackAndAnExistingFileIsNotCreatedAgain)
{
    SettingsRecord w = Defaults();
    // Negative and large positions, and a path with a non-ASCII letter and spaces, must come back
    // unchanged.
    w.Left = -40;
    w.Top = 3000;
    w.COMPort = QStringLiteral("COM 12");
    w.BAUDRate = 1;
    w.LastConfigurationFile = QStringLiteral("/home/ü ser/Radios/Tower 7.VexRadioConfig");
    w.ExtendedLogging = true;
    // The first read creates the folder so the write has somewhere to go; its log lines are then
    // cleared.
    ReadSettings(Defaults());
    WriteSettings(w);
    log.clear();

    const SettingsRecord r = ReadSettings(Defaults());
    EXPECT_EQ(log.size(), 1) << "no creating line once the file exists";
    EXPECT_EQ(r.Left, -40);
    EXPECT_EQ(r.Top, 3000);
    EXPECT_EQ(r.COMPort, QStringLiteral("COM 12"));
    EXPECT_EQ(r.BAUDRate, 1);
    EXPECT_EQ(r.LastConfigurationFile, w.LastConfigurationFile);
    EXPECT_TRUE(r.ExtendedLogging);
}

TEST_F(SettingsFileTest, KeysAreWrittenInOrderAndNoPasswordIsAdded)
{
    ReadSettings(Defaults());
    WriteSettings(Defaults());
    const QString text = QString::fromUtf8(ReadRaw());
    QStringList keys;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    // Keys come out in this fixed order, one per line; SettingsFN is the key that holds
    // LastConfigurationFile.
    EXPECT_EQ(keys, (QStringList{"Left", "Top", "Width", "Height", "COMPort", "SettingsFN", "BAUDRate",
                                 "ExtendedLogging", "BackupBeforeUpload", "VerifyAfterUpload", "WriteEverySetting",
                                 "ConfirmChanges", "SaveCasterPassword"}));
    EXPECT_TRUE(text.contains(QStringLiteral("[FORM]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[OPTIONS]")));
    // The default password is not written into a file that did not hold one.
    EXPECT_FALSE(text.contains(QStringLiteral("73150462")));
}

TEST_F(SettingsFileTest, UnknownLinesCommentsAndAStoredPasswordSurviveAWrite)
{
    // The file holds a comment, an unknown key, a lower-case key, a stored password and a whole
    // unknown section.
    WriteRaw("; kept comment\n[FORM]\nleft=5\nColour=blue\n[OPTIONS]\nProgrammingPassword=11112222\n"
             "[MINE]\nx=1\n");
    SettingsRecord r = ReadSettings(Defaults());
    EXPECT_EQ(r.Left, 5) << "keys are case-insensitive";
    EXPECT_EQ(r.ProgrammingPassword, QStringLiteral("11112222"));
    r.Left = 77;
    WriteSettings(r);
    const QByteArray text = ReadRaw();
    // Everything the record does not hold is kept word for word.
    for (const char *kept : {"; kept comment", "Colour=blue", "ProgrammingPassword=11112222", "[MINE]", "x=1"})
        EXPECT_TRUE(text.contains(kept)) << kept;
    EXPECT_EQ(ReadSettings(Defaults()).Left, 77);
}

TEST_F(SettingsFileTest, UnreadableValuesTakeTheirDefaults)
{
    // Text that is not a number and empty values fall back to the defaults, surrounding blanks are
    // trimmed, and BAUDRate is not limited to a range.
    WriteRaw("[FORM]\nLeft=abc\nTop=\nWidth= 900 \n[OPTIONS]\nBAUDRate=9\nExtendedLogging=5\n");
    const SettingsRecord r = ReadSettings(Defaults());
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.Width, 900);
    EXPECT_EQ(r.BAUDRate, 9) << "the window, not the file, decides what 9 selects";
    EXPECT_TRUE(r.ExtendedLogging) << "any non-zero integer is true";
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder in the file's place can be neither read nor replaced.
    QDir().mkpath(SettingsFilePath());
    // WriteSettings reads before it writes, so a path it cannot read raises VexrError and the
    // folder stays in place.
    EXPECT_THROW(WriteSettings(Defaults()), VexrError);
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
}

TEST_F(SettingsFileTest, AMissingFolderMakesTheWriteRaiseWithThePath)
{
    // A plain file where the settings folder should be.
    QDir().mkpath(home.Path() + QStringLiteral("/Corvane"));
    // A plain file stands where the settings folder belongs, so the write cannot happen and the
    // error must name Settings.ini.
    QFile blocker(home.Path() + QStringLiteral("/Corvane/TavoRadio"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        WriteSettings(Defaults());
        FAIL() << "no error raised";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Settings.ini"))) << e.Message().toStdString();
    }
}

TEST_F(SettingsFileTest, BytesReadAndMergeLikeTheFile)
{
    // The text has section and key names in other cases, a negative value and a comment, given as
    // bytes.
    const QByteArray text("; note\n[form]\nTOP=-7\n[OPTIONS]\nCOMPort=COM 9\nProgrammingPassword=11112222\n");
    const SettingsRecord parsed = ParseSettings(text, Defaults());
    EXPECT_EQ(parsed.Left, 10);
    EXPECT_EQ(parsed.Top, -7);
    EXPECT_EQ(parsed.COMPort, QStringLiteral("COM 9"));
    EXPECT_EQ(parsed.ProgrammingPassword, QStringLiteral("11112222"));
    EXPECT_TRUE(log.isEmpty()) << "reading bytes touches no file";

    SettingsRecord changed = parsed;
    changed.Width = 1234;
    // The semicolon and the hash inside this value must not be read back as the start of a
    // comment.
    changed.LastConfigurationFile = QStringLiteral("C:\\Radios\\a;b #1.VexRadioConfig");
    const QByteArray merged = MergeSettings(text, changed);
    EXPECT_TRUE(merged.contains("; note"));
    EXPECT_TRUE(merged.contains("Width=1234\n"));
    const SettingsRecord back = ParseSettings(merged, Defaults());
    EXPECT_EQ(back.Width, 1234);
    EXPECT_EQ(back.Top, -7);
    EXPECT_EQ(back.LastConfigurationFile, changed.LastConfigurationFile);
    EXPECT_EQ(back.ProgrammingPassword, QStringLiteral("11112222"));
}

TEST_F(SettingsFileTest, AUtf16FileIsReadAndWrittenBackAsUtf8)
{
    const QString text = QStringLiteral("; saved by Notepad\r\n[FORM]\r\nLeft=55\r\n[OPTIONS]\r\n"
                                        "SettingsFN=C:\\Funk\u00fc\\a.VexRadioConfig\r\nProgrammingPassword=11112222\r\n");
    for (const bool bigEndian : {false, true}) {
        // Builds UTF-16 by hand in both byte orders, each behind its own byte-order mark.
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : text) {
            // Each QChar is one UTF-16 code unit; hi and lo are its two bytes, appended in the
            // order the byte order needs.
            const char hi = char(c.unicode() >> 8);
            const char lo = char(c.unicode() & 0xFF);
            bytes.append(bigEndian ? hi : lo);
            bytes.append(bigEndian ? lo : hi);
        }
        WriteRaw(bytes);
        QString problem;
        SettingsRecord r = ReadSettings(Defaults(), &problem);
        EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
        EXPECT_EQ(r.Left, 55);
        EXPECT_EQ(r.ProgrammingPassword, QStringLiteral("11112222"));
        EXPECT_EQ(r.LastConfigurationFile, QStringLiteral("C:\\Funk\u00fc\\a.VexRadioConfig"));
        r.Left = 66;
        WriteSettings(r);
        const QByteArray written = ReadRaw();
        // The rewritten file begins with the comment's own bytes, so neither a mark nor UTF-16 is
        // left.
        EXPECT_TRUE(written.startsWith("; saved by Notepad")) << "UTF-8 without a byte-order mark";
        EXPECT_TRUE(written.contains("ProgrammingPassword=11112222"));
        EXPECT_TRUE(written.contains("Funk\xC3\xBC"));
        EXPECT_EQ(ReadSettings(Defaults()).Left, 66);
    }
}

TEST_F(SettingsFileTest, AnAnsiFileReadsAsLatin1)
{
    // The byte FC alone is not valid UTF-8, so the file is read as Latin-1, where it is ü.
    WriteRaw("[OPTIONS]\nSettingsFN=C:\\Funk\xfc\\a.VexRadioConfig\n");
    EXPECT_EQ(ReadSettings(Defaults()).LastConfigurationFile, QStringLiteral("C:\\Funk\u00fc\\a.VexRadioConfig"));
}

TEST_F(SettingsFileTest, AFileThatCannotBeDecodedIsReportedAndNeverOverwritten)
{
    // UTF-16 without its byte-order mark: NUL bytes in what should be text.
    const QByteArray bytes("[\0F\0O\0R\0M\0]\0\n\0L\0e\0f\0t\0=\0" "5\0", 22);
    WriteRaw(bytes);
    QString problem;
    const SettingsRecord r = ReadSettings(Defaults(), &problem);
    EXPECT_EQ(r.Left, 10);
    // The read falls back to every default, and the problem text starts with the file's path.
    EXPECT_TRUE(problem.startsWith(SettingsFilePath() + QStringLiteral(" is in a text encoding")))
        << qPrintable(problem);
    EXPECT_TRUE(log.last().contains(problem)) << "the log says so too";
    EXPECT_THROW(WriteSettings(r), VexrError);
    // The refused write leaves the original bytes as they were.
    EXPECT_EQ(ReadRaw(), bytes);
}

TEST_F(SettingsFileTest, AFifoInPlaceOfTheFileNeitherBlocksNorIsReplaced)
{
    QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
    // A FIFO with no writer can block a reader, so ReadSettings must report it as not a regular
    // file and not wait on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(SettingsFilePath()).constData(), 0644), 0);
    QString problem;
    ReadSettings(Defaults(), &problem);
    // Only the text before the first semicolon is compared.
    EXPECT_EQ(problem.section(QLatin1Char(';'), 0, 0), SettingsFilePath() + QStringLiteral(" is not a regular file"));
    EXPECT_THROW(WriteSettings(Defaults()), VexrError);
    EXPECT_FALSE(QFileInfo(SettingsFilePath()).isFile());
}

TEST_F(SettingsFileTest, NetworkPortsKeepTheirOrderAndAShorterListLeavesNoOldEntry)
{
    // Numbered by hand with a gap, one key of another kind beside them.
    const QByteArray text = "[OPTIONS]\nCOMPort=rfc2217://mast-3:4001\n"
                            "[NETWORKPORTS]\nPort3=tcp://10.0.0.5:4000\nNote=mine\nport1=rfc2217://mast-3:4001\n";
    const SettingsRecord read = ParseSettings(text, Defaults());
    EXPECT_EQ(read.COMPort, QStringLiteral("rfc2217://mast-3:4001"));
    EXPECT_EQ(read.NetworkPorts, (QStringList{QStringLiteral("rfc2217://mast-3:4001"), QStringLiteral("tcp://10.0.0.5:4000")}));

    SettingsRecord changed = read;
    changed.NetworkPorts = {QStringLiteral("rfc2217://[fd00::7]:4001")};
    const QByteArray merged = MergeSettings(text, changed);
    EXPECT_EQ(ParseSettings(merged, Defaults()).NetworkPorts, changed.NetworkPorts);
    // The written list is renumbered from Port1, the old Port3 entry is gone, and the unrelated
    // Note key stays.
    EXPECT_TRUE(merged.contains("Port1=rfc2217://[fd00::7]:4001\n")) << merged.toStdString();
    EXPECT_FALSE(merged.contains("10.0.0.5")) << merged.toStdString();
    EXPECT_TRUE(merged.contains("Note=mine")) << merged.toStdString();

    changed.NetworkPorts.clear();
    // An empty list reads back empty after a merge over a file that had entries.
    EXPECT_TRUE(ParseSettings(MergeSettings(merged, changed), Defaults()).NetworkPorts.isEmpty());
    // No section is made for a list that was never there.
    EXPECT_FALSE(MergeSettings("[OPTIONS]\nCOMPort=COM 3\n", changed).contains("NETWORKPORTS"));
}
