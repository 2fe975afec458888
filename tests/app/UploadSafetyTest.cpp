// The upload's safety net against the simulated radio: the backup before
// the first write, the read-back before the save command, and Stop.
#include "SimulatedRadio.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/UploadBackup.h"
#include "config/ConfigurationCheck.h"
#include "sim/Faults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <thread>

namespace {
// The registers an upload writes, by read letter.
const char kWrittenLetters[] = "defghiwxrGHI";

int WriteFrames(const QList<sim::ReceivedFrame> &frames)
{
    int writes = 0;
    for (const sim::ReceivedFrame &f : frames)
        writes += f.raw.size() > 1 && f.raw[1] == 'W';
    return writes;
}
} // namespace

class UploadSafetyTest : public SimulatedRadio {
protected:
    QString BackupsFolder() const { return home.DataPath() + QStringLiteral("/Corvane/TavoRadio/backups"); }
    QStringList Backups() const
    {
        return QDir(BackupsFolder()).entryList({QStringLiteral("*.VexRadioConfig")}, QDir::Files);
    }
};

TEST_F(UploadSafetyTest, CleanUploadBacksUpFirstAndReadsBackBeforeSaving)
{
    const sim::RadioState before = engine.State();
    StartRadio();
    FillCleanConfiguration();

    const RunOutcome result = Upload();
    EXPECT_EQ(Count(result), 0) << prompts.messages.value(0).text.toStdString();
    // Every setting the upload covers (the UART rate too, though the radio
    // held it already and it was not written), three channels and the
    // current channel.
    EXPECT_EQ(ReadBackLine(result), QStringLiteral("Read back: all 14 values match."));
    EXPECT_EQ(engine.SaveCount(), 1);
    EXPECT_FALSE(radio->IsOpen());

    ASSERT_EQ(Backups().size(), 1);
    EXPECT_TRUE(Backups().first().startsWith(QStringLiteral("SN_TR35U2307A0042_"))) << Backups().first().toStdString();
    EXPECT_EQ(QFileInfo(result.backupPath).absolutePath(), BackupsFolder());
    EXPECT_GE(LogIndex(QStringLiteral("Backup: ") + result.backupPath), 0);
    ASSERT_EQ(prompts.delayMessages.size(), 1);
    EXPECT_EQ(prompts.delayMessages.first(),
              QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio\r\n\r\nRead back: all 14 values "
                             "match.\r\n\r\nBackup: ")
                  + result.backupPath);

    // Reads, then writes, then reads again, and the save command last.
    const QList<sim::ReceivedFrame> frames = engine.Frames();
    QByteArray kinds;
    for (const sim::ReceivedFrame &f : frames) {
        const char kind = f.raw.size() > 1 ? f.raw[1] : '?';
        if ((kind == 'R' || kind == 'W') && !kinds.endsWith(kind))
            kinds.append(kind);
    }
    EXPECT_EQ(kinds, QByteArray("RWRW"));
    EXPECT_EQ(frames.last().raw.mid(1, 5), QByteArray("W\x00\x02\x01z", 5));

    // The backup holds the radio as it was, and a plain upload of it puts
    // back every register an upload writes.
    const RadioConfiguration backup = ReadConfigurationPath(result.backupPath).configuration;
    EXPECT_EQ(backup.identity.serialNumber.Value(), QStringLiteral("TR35U2307A0042"));
    workflows->SetUploadOptions(OptionsOf(false, true, false));
    EXPECT_EQ(Count(UploadConfiguration(backup, Workflows::FccAnswer::Accept)), 0);
    const sim::RadioState after = engine.State();
    for (const char *letter = kWrittenLetters; *letter; ++letter)
        EXPECT_EQ(after.Value(*letter), before.Value(*letter)) << *letter;
    EXPECT_EQ(Backups().size(), 1);
}

TEST_F(UploadSafetyTest, AWriteThatDoesNotStickIsNamedCountedAndNeverSaved)
{
    struct Case {
        const char *fault;
        const char *verifyLine; // the start of the log line naming it
        const char *statusLine; // a log line about the acknowledgement; "" for none
        bool backup = true;     // the backup would read what the fault spoils
        // Without a backup the radio is still read to find what differs,
        // unless every setting is written.
        bool everySetting = false;
    } cases[] = {
        {"drop-write:G", "Verify: Call sign: sent 'KD2XYZ', radio holds 'WQZX123'", ""},
        {"refuse-write:e", "Verify: Over-the-air link rate: sent 1, radio holds 2",
         " Tavo_SetLinkRate acknowledged with status 'r', not 'a'"},
        {"drop-write:r", "Verify: Channel CH 001: sent TX 464.500000 RX 469.500000", ""},
        {"drop-write:w", "Verify: Low voltage warning: sent '11.8', radio holds '11.5'", ""},
        {"no-reply:RG", "Verify: Call sign: could not be read back", "", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        engine.SetState(sim::RadioState::Defaults());
        engine.SetFaults({Fault(c.fault)});
        engine.ClearFrames();
        lines.clear();
        prompts.messages.clear();
        workflows->SetUploadOptions(OptionsOf(c.backup, true, c.everySetting));
        StartRadio();
        FillCleanConfiguration();

        const RunOutcome result = Upload();
        EXPECT_GE(Count(result), 1);
        EXPECT_GE(LogIndex(QString::fromLatin1(c.verifyLine)), 0) << lines.join(QLatin1Char('\n')).toStdString();
        if (*c.statusLine) {
            EXPECT_GE(LogIndex(QString::fromLatin1(c.statusLine)), 0);
        }
        EXPECT_TRUE(ReadBackLine(result).endsWith(QStringLiteral("values differ; settings not saved."))) << ReadBackLine(result).toStdString();
        EXPECT_EQ(engine.SaveCount(), 0);
        for (const sim::ReceivedFrame &f : engine.Frames())
            EXPECT_NE(f.raw.mid(1, 5), QByteArray("W\x00\x02\x01z", 5));
        ASSERT_FALSE(prompts.messages.isEmpty());
        // One box: what the radio now holds, where its earlier values are,
        // and each difference as the log names it.
        ASSERT_EQ(prompts.messages.size(), 1);
        const QString box = prompts.messages.last().text;
        EXPECT_EQ(result.ending, RunEnding::ReadBackDiffers);
        EXPECT_TRUE(box.startsWith(QStringLiteral("Upload not saved: the radio does not hold what was sent.")));
        EXPECT_TRUE(box.contains(ReadBackLine(result)));
        EXPECT_TRUE(box.contains(QStringLiteral("\r\n") + QString::fromLatin1(c.verifyLine))) << box.toStdString();
        if (c.backup) {
            EXPECT_TRUE(box.contains(QStringLiteral(" The radio's earlier values are in %1.").arg(result.backupPath)));
        }
        runner->Stop();
        runner.reset();
    }
}

TEST_F(UploadSafetyTest, AValueTheUploadDidNotWriteIsCheckedWrittenOnceMoreAndOnlyThenSaved)
{
    // The upload changes the output power only. The radio then changes a
    // value it was not sent: once (a side effect of the write, or another
    // hand since the read), or at every write.
    struct Case {
        const char *fault;
        const char *field;
        char letter;
        bool saved;
    } cases[] = {
        {"change-on-write:e*1", "Over-the-air link rate", 'e', true},
        {"change-on-write:G*1", "Call sign", 'G', true},
        {"change-on-write:e", "Over-the-air link rate", 'e', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        engine.SetState(sim::RadioState::Defaults());
        engine.SetFaults({});
        const QByteArray meant = engine.State().Value(c.letter);
        StartRadio();
        ASSERT_EQ(Count(Download()), 0);
        form.OutputPower.SetIndex(form.OutputPower.Index() == 2 ? 1 : 2);
        engine.SetFaults({Fault(c.fault)});
        engine.ClearFrames();
        lines.clear();
        prompts.messages.clear();
        const int saves = engine.SaveCount();

        const RunOutcome result = Upload(Workflows::FccAnswer::Accept);
        const QString changed = QStringLiteral("Verify: %1 was not written by this upload and changed on the radio")
                                    .arg(QLatin1String(c.field));
        EXPECT_GE(LogIndex(changed), 0) << lines.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(result.changes.size(), 1);
        if (c.saved) {
            EXPECT_EQ(result.ending, RunEnding::Done);
            EXPECT_EQ(Count(result), 0);
            EXPECT_EQ(engine.SaveCount(), saves + 1);
            EXPECT_EQ(engine.State().Value(c.letter), meant);
            EXPECT_EQ(result.written, (QStringList{FieldName::kOutputPower, QLatin1String(c.field)}));
            EXPECT_TRUE(ReadBackLine(result).startsWith(QStringLiteral("Read back: all "))) << ReadBackLine(result).toStdString();
            EXPECT_GT(LogIndex(QStringLiteral("Read back: all "), LogIndex(changed)), LogIndex(changed));
            // Said where the user looks, not only in the log.
            const QString again = QStringLiteral("%1 was not written by this upload and changed on the radio; it was "
                                                 "written again.")
                                      .arg(QLatin1String(c.field));
            EXPECT_TRUE(ReportLines(result).contains(again)) << ReportLines(result).join('\n').toStdString();
            ASSERT_FALSE(prompts.delayMessages.isEmpty());
            EXPECT_TRUE(prompts.delayMessages.last().contains(again));
        } else {
            EXPECT_EQ(result.ending, RunEnding::ReadBackDiffers);
            EXPECT_EQ(engine.SaveCount(), saves);
            ASSERT_EQ(result.differences.size(), 1U);
            EXPECT_EQ(result.differences.front().field, QLatin1String(c.field));
            EXPECT_TRUE(ReadBackLine(result).startsWith(QStringLiteral("Read back: 1 of ")));
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_TRUE(prompts.messages.last().text.contains(changed)) << prompts.messages.last().text.toStdString();
            // Written once more, read back twice; never saved.
            EXPECT_EQ(WriteFrames(engine.Frames()), 2);
        }
        runner->Stop();
        runner.reset();
    }
}

TEST_F(UploadSafetyTest, ReadBackCoversEverySettingNotOnlyThoseWritten)
{
    StartRadio();
    ASSERT_EQ(Count(Download()), 0);
    form.CallSign.SetText(QStringLiteral("KD2XYZ"));
    engine.ClearFrames();
    const RunOutcome result = Upload(Workflows::FccAnswer::Accept);
    ASSERT_EQ(result.ending, RunEnding::Done);
    // Every setting an upload of a radio outside bridge mode covers is read
    // after the one write; the channel table, not written, is not.
    QByteArray readAfterWrite;
    bool written = false;
    for (const sim::ReceivedFrame &f : engine.Frames()) {
        written = written || (f.raw.size() > 1 && f.raw[1] == 'W');
        if (written && f.raw.size() > 3 && f.raw[1] == 'R')
            readAfterWrite.append(f.raw[3]);
    }
    for (const char *letter = kWrittenLetters; *letter; ++letter) {
        if (*letter != 'r') {
            EXPECT_TRUE(readAfterWrite.contains(*letter)) << *letter;
        }
    }
    EXPECT_FALSE(readAfterWrite.contains('r'));
}

TEST_F(UploadSafetyTest, AFailedBackupReadOrChannelsBeyondTheRadioStopBeforeTheFirstWrite)
{
    StartRadio();
    FillCleanConfiguration();
    engine.AddFault(Fault("no-reply:Rn*1"));
    RunOutcome result = Upload();
    EXPECT_GE(Count(result), 1);
    EXPECT_EQ(WriteFrames(engine.Frames()), 0);
    EXPECT_TRUE(Backups().isEmpty());
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(result.ending, RunEnding::NotWritten);
    EXPECT_TRUE(prompts.messages.first().text.startsWith(
        QStringLiteral("Nothing was written: the backup read of the radio had 1 error(s).")))
        << prompts.messages.first().text.toStdString();

    // The radio reports 410 to 470 MHz.
    prompts.messages.clear();
    form.Grid.SetRowTexts(2, {QStringLiteral("480.000,000"), QStringLiteral("464.500,000"), QStringLiteral("12.5 KHz")});
    result = Upload(Workflows::FccAnswer::Accept);
    EXPECT_EQ(Count(result), 1);
    EXPECT_EQ(WriteFrames(engine.Frames()), 0);
    EXPECT_EQ(Backups().size(), 1);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.first().text.contains(
        QStringLiteral("Channel CH 001 TX frequency 480.000000 MHz is outside the radio's range 410.000 to 470.000 MHz")))
        << prompts.messages.first().text.toStdString();
}

TEST_F(UploadSafetyTest, StopEndsARunBetweenTwoExchangesWithThePortClosed)
{
    StartRadio();
    FillCleanConfiguration();
    struct Case {
        bool upload;
        int stopAt; // steps done when Stop is pressed
        bool backedUp; // stopped after the backup
    } cases[] = {{false, 5, false}, {true, 4, false}, {true, 30, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stopAt);
        engine.ClearFrames();
        prompts.messages.clear();
        int total = 0;
        const QMetaObject::Connection watch =
            QObject::connect(workflows.get(), &Workflows::ProgressChanged, [&](int done, int steps) {
                if (done == c.stopAt)
                    workflows->RequestStop();
                // The plan shrinks to the writes needed once the radio is read.
                if (steps > 0)
                    total = steps;
            });
        const QString gridBefore = form.Grid.RowTexts(2).tx;
        const RunOutcome result = c.upload ? Upload() : Download();
        QObject::disconnect(watch);
        EXPECT_TRUE(result.Stopped());
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.step, c.stopAt);
        EXPECT_EQ(result.steps, total);
        QString sentence;
        if (!c.upload)
            sentence = QStringLiteral("Download stopped after %1 of %2 steps; nothing was saved.").arg(c.stopAt).arg(total);
        else if (!c.backedUp)
            sentence = QStringLiteral("Upload stopped after %1 of %2 steps before any write; the radio was not changed.")
                           .arg(c.stopAt)
                           .arg(total);
        else
            sentence = QStringLiteral("Upload stopped after %1 of %2 steps: %3 of %4 writes reached the radio; settings "
                                      "not saved. The radio's earlier values are in %5.")
                           .arg(c.stopAt)
                           .arg(total)
                           .arg(result.written.size())
                           .arg(result.writesPlanned)
                           .arg(result.backupPath);
        EXPECT_EQ(ClosingSentence(result), sentence);
        EXPECT_EQ(status.last(), sentence);
        EXPECT_FALSE(radio->IsOpen());
        EXPECT_FALSE(workflows->Running());
        EXPECT_EQ(engine.SaveCount(), 0);
        // One box, and it says the same.
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages.last().text.startsWith(sentence));
        EXPECT_EQ(result.backupPath.isEmpty(), !c.backedUp);
        if (!c.upload) {
            EXPECT_EQ(form.Grid.RowTexts(2).tx, gridBefore);
        }
        // The last exchange before the stop was answered whole: the radio
        // got no frame after the stop beyond it.
        EXPECT_GE(LogIndex(QStringLiteral("Stopped after %1 of %2 steps.").arg(c.stopAt).arg(total)), 0);
    }
    // The next run goes through.
    EXPECT_EQ(Count(Upload()), 0);
}

TEST_F(UploadSafetyTest, BackupNamesNeverReplaceAnother)
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString first = BackupPath(dir.path(), QStringLiteral("../TR/35:U"), when);
    EXPECT_EQ(first, dir.path() + QStringLiteral("/SN_TR35U_20260304-050607.VexRadioConfig"));
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = BackupPath(dir.path(), QStringLiteral("../TR/35:U"), when);
    EXPECT_EQ(second, dir.path() + QStringLiteral("/SN_TR35U_20260304-050607-2.VexRadioConfig"));
    QFile(second).open(QIODevice::WriteOnly);
    EXPECT_EQ(BackupPath(dir.path(), QStringLiteral("../TR/35:U"), when),
              dir.path() + QStringLiteral("/SN_TR35U_20260304-050607-3.VexRadioConfig"));
}

TEST_F(UploadSafetyTest, BackupsWrittenAtOnceForOneSerialNumberEachKeepTheirOwnFile)
{
    QTemporaryDir dir;
    RadioConfiguration radio;
    radio.identity.serialNumber = QStringLiteral("TWIN");
    constexpr int kEach = 25;
    QStringList paths[2];
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i)
            paths[1] << WriteBackup(radio, dir.path());
    });
    for (int i = 0; i < kEach; ++i)
        paths[0] << WriteBackup(radio, dir.path());
    other.join();
    QStringList all = paths[0] + paths[1];
    all.removeDuplicates();
    EXPECT_EQ(all.size(), 2 * kEach);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2 * kEach);
}

// A radio holding a value the program does not know (a work mode of 5) is
// still backed up and programmed: the backup keeps the raw value as a bare
// number, which reads back as that unknown value, never as another entry.
TEST_F(UploadSafetyTest, ARadioWithAnUnknownValueIsBackedUpWholeAndProgrammed)
{
    sim::RadioState state = sim::RadioState::Defaults();
    state.SetValue('i', QByteArray(1, '\x05'));
    engine.SetState(state);
    StartRadio();
    FillCleanConfiguration();

    const RunOutcome result = Upload();
    EXPECT_EQ(result.ending, RunEnding::Done) << ClosingSentence(result).toStdString();
    EXPECT_EQ(engine.State().Value('i'), QByteArray(1, '\x03'));
    ASSERT_FALSE(result.backupPath.isEmpty());
    QFile backup(result.backupPath);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(backup.readAll().contains("\r\nMODE=5\r\n"));

    // Opened again, the unknown value is shown as unknown and refused on the
    // way back to a radio until the user picks one.
    LogModel log;
    ASSERT_EQ(LoadConfiguration(form, log, result.backupPath).outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(form.RadioMode.Index(), -1);
    const RunOutcome again = Upload();
    EXPECT_EQ(again.ending, RunEnding::Refused);
}

// A channel bandwidth code the program does not know (7) is the radio's own
// unknown value: one download error, shown as unknown in the grid, kept as
// "?7" by a backup, read back as code 7, and refused on the way to a radio
// until the user picks a bandwidth. It never becomes 12.5 KHz unseen.
TEST_F(UploadSafetyTest, AnUnknownBandwidthCodeIsKeptShownAndRefusedNeverSentAs12_5)
{
    sim::RadioState state = sim::RadioState::Defaults();
    state.SetValue('r', sim::RadioState::ChannelRecord(461025000, 461025000, 0)
                            + sim::RadioState::ChannelRecord(462500000, 467500000, 7)
                            + sim::RadioState::ChannelRecord(463000000, 463000000, 9));
    engine.SetState(state);
    StartRadio();

    const RunOutcome read = Download();
    EXPECT_EQ(read.ending, RunEnding::DoneWithErrors);
    EXPECT_EQ(read.errors, 1) << "two unknown codes are one error of the table";
    EXPECT_EQ(form.Grid.Cell(2, ChannelGridModel::kBandwidthColumn), QStringLiteral("? (code 7)"));
    EXPECT_EQ(form.Grid.Cell(3, ChannelGridModel::kBandwidthColumn), QStringLiteral("? (code 9)"));

    // Sent as it stands, it is refused before any write.
    const RunOutcome refused = Upload(Workflows::FccAnswer::Accept);
    EXPECT_EQ(refused.ending, RunEnding::Refused) << ClosingSentence(refused).toStdString();
    EXPECT_EQ(engine.State().Value('r'), state.Value('r'));

    // An upload of other values still backs the radio up whole.
    FillCleanConfiguration();
    const RunOutcome result = Upload();
    EXPECT_EQ(result.ending, RunEnding::Done) << ClosingSentence(result).toStdString();
    QFile backup(result.backupPath);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray text = backup.readAll();
    EXPECT_TRUE(text.contains("2, 462.500000, 467.500000, ?7\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("3, 463.000000, 463.000000, ?9\r\n")) << text.toStdString();

    LogModel log;
    ASSERT_EQ(LoadConfiguration(form, log, result.backupPath).outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(form.Grid.Cell(2, ChannelGridModel::kBandwidthColumn), QStringLiteral("? (code 7)"));
    const RunOutcome again = Upload(Workflows::FccAnswer::Accept);
    EXPECT_EQ(again.ending, RunEnding::Refused);
    EXPECT_NE(engine.State().Value('r'), state.Value('r')) << "the radio keeps the clean upload's table";
}
