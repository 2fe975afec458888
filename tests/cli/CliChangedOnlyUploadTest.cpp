/*
 * Tests that upload writes only what differs between a file and the radio it targets. SetUp
 * downloads the simulated radio on COM 7 into held.VexRadioConfig and copies it to
 * changed.VexRadioConfig with another call sign. It then clears the recorded frames so each test
 * sees only its own traffic. WritesOf reduces the frames to writes other than the save command,
 * and Backups counts backup files. The cases cover an unchanged radio, one changed setting, a
 * changed channel, dry runs on one and two radios, and how the caster password is compared and
 * shown.
 */
#include "CliProcess.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// The radio's write frames other than the save command, as hex.
QStringList WritesOf(const sim::RadioEngine &engine)
{
    // The length of 5 is given explicitly because the literal holds a zero byte that would
    // otherwise end it. Frames are compared from their second byte on.
    const QByteArray save("W\x00\x02\x01z", 5);
    QStringList writes;
    for (const sim::ReceivedFrame &f : engine.Frames()) {
        // The size check guards the index before the second byte is tested for W.
        if (f.raw.size() > 1 && f.raw[1] == 'W' && f.raw.mid(1, 5) != save)
            writes << QString::fromLatin1(f.raw.toHex());
    }
    return writes;
}

class CliChangedOnlyUpload : public CliProcess {
protected:
    // The radio read into a file, and that file with a new call sign.
    void SetUp() override
    {
        // The base setup runs first, then the radio starts so that download can read it.
        CliProcess::SetUp();
        StartRadio();
        held = WorkFile(QStringLiteral("held.VexRadioConfig"));
        ASSERT_EQ(Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                       QStringLiteral("--output"), held})
                      .exitCode,
                  0);
        QByteArray bytes = ReadBytes(held);
        // Relies on the simulated radio holding the call sign WQZX123, so the two files differ in
        // that line alone.
        bytes.replace("CALLSIGN=WQZX123", "CALLSIGN=N0CALL");
        changed = WorkFile(QStringLiteral("changed.VexRadioConfig"));
        WriteBytes(changed, bytes);
        // Drops the download's frames. SaveCount is not reset by this, as the count of 2 after the
        // later --full upload shows.
        engine.ClearFrames();
    }

    // Every upload targets COM 7 with --accept-fcc so the FCC question cannot stop it; any extra
    // options are appended after.
    Result Upload(const QString &file, const QStringList &extra = {})
    {
        return Run(QStringList{QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7"),
                               QStringLiteral("--accept-fcc")}
                   + extra);
    }

    // Counts the .VexRadioConfig files in the backups folder under the test home's data path.
    int Backups() const
    {
        return static_cast<int>(QDir(home.DataPath() + QStringLiteral("/Corvane/TavoRadio/backups"))
                                    .entryList({QStringLiteral("*.VexRadioConfig")}, QDir::Files)
                                    .size());
    }

    QString held;
    QString changed;
};

// Uploading the file just read must send no write yet still one save. The JSON run must report
// unchanged, with a read-back that checked nothing and an empty change list.
TEST_F(CliChangedOnlyUpload, ARadioThatHoldsTheFileGetsOnlyTheSaveCommand)
{
    const Result r = Upload(held);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Radio updated with 0 errors.\nThe radio already holds this "
                                              "configuration; nothing needed writing.\n")))
        << r.out.toStdString();
    EXPECT_TRUE(WritesOf(engine).isEmpty()) << WritesOf(engine).join(' ').toStdString();
    EXPECT_EQ(engine.SaveCount(), 1);

    const Result json = Upload(held, {QStringLiteral("--json")});
    const QJsonObject radio =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("radios")).toArray().at(0).toObject();
    EXPECT_EQ(radio.value(QStringLiteral("result")).toString(), QStringLiteral("unchanged"));
    const QJsonObject readBack = radio.value(QStringLiteral("readBack")).toObject();
    // toInt(-1) makes a missing key fail the check instead of reading as 0.
    EXPECT_EQ(readBack.value(QStringLiteral("checked")).toInt(-1), 0);
    EXPECT_EQ(readBack.value(QStringLiteral("differ")).toInt(-1), 0);
    EXPECT_EQ(radio.value(QStringLiteral("changes")).toArray().size(), 0);
}

TEST_F(CliChangedOnlyUpload, OneChangedSettingIsShownThenWrittenAloneAndFullWritesEverything)
{
    const Result r = Upload(changed);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Shown before the first write.
    const qsizetype shown = r.err.indexOf(QStringLiteral("\nCALLSIGN: WQZX123 -> N0CALL\n"));
    EXPECT_GE(shown, 0) << r.err.toStdString();
    // The change line must come before the first SET line on stderr, that is, before anything is
    // written.
    EXPECT_LT(shown, r.err.indexOf(QStringLiteral("SET: Tavo_SetFCCID")));
    // One write; the read-back then checks the radio's eleven settings.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Radio updated with 0 errors.\nRead back: all 11 values match.\n")))
        << r.out.toStdString();
    // Exactly one write frame, after which the radio's G value holds the new call sign.
    EXPECT_EQ(WritesOf(engine).size(), 1) << WritesOf(engine).join(' ').toStdString();
    EXPECT_EQ(engine.State().Value('G'), QByteArray("N0CALL"));

    // --full writes every setting, the table and the current channel, as
    // before, though the radio holds all of them now.
    engine.ClearFrames();
    const Result full = Upload(changed, {QStringLiteral("--full")});
    EXPECT_EQ(full.exitCode, 0) << full.err.toStdString();
    // Twelve writes and a second save, although the radio already matches the file after the first
    // upload.
    EXPECT_EQ(WritesOf(engine).size(), 12) << WritesOf(engine).join(' ').toStdString();
    EXPECT_EQ(engine.SaveCount(), 2);
}

TEST_F(CliChangedOnlyUpload, AChangedChannelSendsTheTableAndTheCurrentChannel)
{
    QByteArray bytes = ReadBytes(held);
    // Changes the first channel's Tx and Rx in the downloaded text; the output labels that channel
    // CH 000.
    bytes.replace("461.025000, 461.025000", "461.100000, 461.100000");
    WriteBytes(changed, bytes);
    const Result r = Upload(changed);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("\nCH 000 TX: 461.025000 -> 461.100000\nCH 000 RX: 461.025000 -> "
                                              "461.100000\n")))
        << r.err.toStdString();
    const QStringList writes = WritesOf(engine);
    ASSERT_EQ(writes.size(), 2) << writes.join(' ').toStdString();
    // The table is written before the current channel number, going by the order of the SET lines.
    EXPECT_TRUE(r.err.indexOf(QStringLiteral("SET: Tavo_SetChannels")) < r.err.indexOf(QStringLiteral("SET: Tavo_SetCurrentChannelNumber")))
        << r.err.toStdString();
}

TEST_F(CliChangedOnlyUpload, ADryRunListsTheChangesAndSendsNoWriteNorSave)
{
    // An identical file on a dry run exits 0 and lists no change arrow.
    const Result same = Upload(held, {QStringLiteral("--dry-run")});
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_FALSE(same.out.contains(QStringLiteral(" -> "))) << same.out.toStdString();

    // Without --accept-fcc: a dry run needs no answer to the FCC question.
    const Result r = Run({QStringLiteral("upload"), changed, QStringLiteral("--port"), QStringLiteral("7"),
                          QStringLiteral("--dry-run")});
    // Exit 1 here means changes are pending, not a failure.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The verdict closes stdout as it closes stderr.
    EXPECT_EQ(r.out, QStringLiteral("CALLSIGN: WQZX123 -> N0CALL\nDry run: 1 changes to write; nothing was written.\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("Dry run: 1 changes to write; nothing was written.\n")))
        << r.err.toStdString();
    EXPECT_EQ(same.out, QStringLiteral("Dry run: the radio already holds this configuration; nothing was written.\n"));

    const Result json = Upload(changed, {QStringLiteral("--dry-run"), QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonObject radio = document.value(QStringLiteral("radios")).toArray().at(0).toObject();
    EXPECT_EQ(radio.value(QStringLiteral("result")).toString(), QStringLiteral("changes"));
    EXPECT_EQ(radio.value(QStringLiteral("changes")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("CALLSIGN")},
                                      {QStringLiteral("a"), QStringLiteral("WQZX123")},
                                      {QStringLiteral("b"), QStringLiteral("N0CALL")}}}));
    // A dry run takes no backup, so the backup key is null.
    EXPECT_TRUE(radio.value(QStringLiteral("backup")).isNull());

    // Not one write frame, not even the save; no backup file.
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_FALSE(f.raw.size() > 1 && f.raw[1] == 'W') << f.raw.toHex().toStdString();
    EXPECT_EQ(engine.SaveCount(), 0);
    EXPECT_EQ(Backups(), 0);
    // The radio still holds the old call sign.
    EXPECT_EQ(engine.State().Value('G'), QByteArray("WQZX123"));
}

// Adds a second radio from CleanState on COM 8. A dry run on ports 7 and 8 must list each radio's
// change prefixed by its COM number, and neither radio may save. The COM 8 line shows that
// CleanState holds the same call sign as the bench radio.
TEST_F(CliChangedOnlyUpload, ADryRunOverSeveralRadiosNamesEachRadiosChanges)
{
    sim::RadioEngine second(CleanState());
    sim::RunnerOptions options;
    options.comNumber = 8;
    // The runner lives until the end of the test, so COM 8 answers during the Run below.
    sim::PtyRunner runner(second, options);
    QString error;
    ASSERT_TRUE(runner.Start(&error)) << error.toStdString();
    const Result r = Run({QStringLiteral("upload"), changed, QStringLiteral("--port"), QStringLiteral("7,8"),
                          QStringLiteral("--dry-run")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("COM 7: CALLSIGN: WQZX123 -> N0CALL\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("COM 8: CALLSIGN: WQZX123 -> N0CALL\n"))) << r.out.toStdString();
    EXPECT_EQ(second.SaveCount(), 0);
    EXPECT_EQ(engine.SaveCount(), 0);
}

// An empty NETPASSWORD line counts as no password: no change is listed, the upload exits 0 and the
// radio keeps its password. A non-empty one is listed as a hidden change, its text appears in
// neither stream, and a real upload stores it in the radio.
TEST_F(CliChangedOnlyUpload, AnEmptyPasswordIsNoPasswordAndANewOneIsSaidWithoutBeingShown)
{
    // A bridge radio with a caster password, read into a file (which does
    // not carry the password).
    sim::RadioState state = engine.State();
    state.SetValue('i', QByteArray(1, 4));
    state.SetValue('D', "secret");
    engine.SetState(state);
    const QString bridge = WorkFile(QStringLiteral("bridge.VexRadioConfig"));
    ASSERT_EQ(Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                   QStringLiteral("--output"), bridge})
                  .exitCode,
              0);
    const QByteArray read = ReadBytes(bridge);
    ASSERT_TRUE(read.contains("NETAPN=")) << read.toStdString();
    ASSERT_FALSE(read.contains("NETPASSWORD")) << read.toStdString();

    const QString empty = WorkFile(QStringLiteral("empty.VexRadioConfig"));
    // Appends an empty password line to the downloaded text.
    WriteBytes(empty, read + "NETPASSWORD=\r\n");
    const Result dry = Upload(empty, {QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_FALSE(dry.out.contains(QStringLiteral("NETPASSWORD"))) << dry.out.toStdString();
    const Result kept = Upload(empty);
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_EQ(engine.State().Value('D'), QByteArray("secret"));

    const QString other = WorkFile(QStringLiteral("other.VexRadioConfig"));
    WriteBytes(other, read + "NETPASSWORD=other\r\n");
    const Result changes = Upload(other, {QStringLiteral("--dry-run")});
    EXPECT_EQ(changes.exitCode, 1) << changes.err.toStdString();
    // Both the old and the new password are masked in the change line.
    EXPECT_TRUE(changes.out.startsWith(QStringLiteral("NETPASSWORD: (hidden) -> (hidden, new)\n"))) << changes.out.toStdString();
    EXPECT_FALSE(changes.out.contains(QStringLiteral("other")) || changes.err.contains(QStringLiteral("other")));
    EXPECT_FALSE(changes.err.contains(QStringLiteral("secret")));
    EXPECT_EQ(Upload(other).exitCode, 0);
    EXPECT_EQ(engine.State().Value('D'), QByteArray("other"));
}
