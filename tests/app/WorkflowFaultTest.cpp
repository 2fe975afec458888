/*
 * Runs the download and upload workflows against a simulated radio that misbehaves, and checks how
 * each run ends. The faults include silence, wrong or noisy replies, bad checksums, a cut-short
 * channel table, a vanishing or busy port, and out-of-range values. Each test arms faults on
 * `engine` before `StartRadio`, runs `Download` or `Upload` through the `SimulatedRadio` helpers,
 * and then checks several results: the error count, the message boxes, the last status line, the
 * log, a closed port, and whether the form was written. `MarkForm` seeds values that a clean
 * download would overwrite, so a test can tell whether a failed run touched the form.
 */
#include "SimulatedRadio.h"
#include "channels/ChannelGridModel.h"
#include "radio/QtSerialPort.h"
#include "radio/ComPorts.h"
#include "sim/Faults.h"
#include "util/Error.h"
#include <algorithm>

namespace {
// The one box expected when nothing answers; it names COM7 and 115200, so it only matches while
// the fixture opens that port at that rate.
const QString kRadioOff = QStringLiteral(
    "Unable to communicate with radio on COM7 at 115200 BAUD!\r\n\r\nIs the device turned on, connected, at the "
    "selected baud rate?");
} // namespace

class WorkflowFaultTest : public SimulatedRadio {
protected:
    // Marks every control, so a step that failed can be seen to leave it alone.
    void MarkForm()
    {
        // Index 1 differs from the 0 a clean download of the default radio writes, so a kept 1
        // means the power step never reached the form.
        form.OutputPower.SetIndex(1);
        form.CallSign.SetText(QStringLiteral("MARK"));
        // A clean download writes 461.025,000 into row 1, so "MARK" surviving there shows the
        // channel table was not applied.
        form.Grid.SetCell(1, ChannelGridModel::kTxColumn, QStringLiteral("MARK"));
    }
};

TEST_F(WorkflowFaultTest, DownloadFaultMatrix)
{
    const QString oneError = QStringLiteral("Warning! There were 1 errors while downloading.");
    const QString readOne = QStringLiteral("Radio configuration downloaded with 1 errors.");
    // One row per fault. It holds the expected error count, the boxes in order, the final status,
    // and which of the two marks survive.
    struct Case {
        const char *name;
        const char *fault;
        int errors;
        QStringList messages;
        QString status;
        bool powerKept;     // the power list still shows the mark
        bool gridKept;      // channel row 1 still shows the mark
    } cases[] = {
        {"radio off", "no-reply", 1, {kRadioOff}, QStringLiteral("Nothing was read: no radio answered on COM7."), true,
         true},
        {"second wake-up only", "no-reply:wake*1", 0, {},
         QStringLiteral("Radio configuration downloaded with 0 errors."), false, false},
        {"wrong letter on power", "wrong-letter:Rd", 1, {oneError}, readOne, true, false},
        {"noise before power", "noise:Rd", 1, {oneError}, readOne, true, false},
        {"CR LF before every reply", "crlf", 0, {}, QStringLiteral("Radio configuration downloaded with 0 errors."),
         false, false},
        {"bad checksum on power", "bad-checksum:Rd", 1, {oneError}, readOne, true, false},
        {"truncated channel table", "truncated-table", 1, {oneError}, readOne, false, true},
        // A device gone ends the run at once, and half a radio never
        // reaches the form.
        {"vanishes during the model name", "vanish:Rk", 1,
         {QStringLiteral("COM7 was disconnected after 14 of 18 steps; nothing was saved.\r\n\r\nCOM7 ({device}) was "
                         "disconnected during the transfer.")},
         QStringLiteral("COM7 was disconnected after 14 of 18 steps; nothing was saved."), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for every case. State and faults are set between `TearDown` and
        // `SetUp` so the fault is armed before the first frame, and the log, status and boxes are
        // cleared so each case sees only its own output.
        TearDown();
        lines.clear();
        status.clear();
        prompts.messages.clear();
        // Restores the default radio contents so every case downloads the same values, apart from
        // the fault.
        engine.SetState(sim::RadioState::Defaults());
        engine.SetFaults({Fault(c.fault)});
        SetUp();
        MarkForm();
        StartRadio();

        EXPECT_EQ(Count(Download()), c.errors);
        QStringList expected = c.messages;
        // The disconnect text names the device path of the simulated link, which only the runner
        // knows, so the `{device}` placeholder is filled in at run time.
        expected.replaceInStrings(QStringLiteral("{device}"), runner->SlavePath());
        EXPECT_EQ(MessageTexts(), expected);
        EXPECT_EQ(status.last(), c.status);
        EXPECT_FALSE(radio->IsOpen());
        // For example, the power faults keep the power mark but overwrite the grid: one bad value
        // leaves only its own field alone while the rest of the download still lands.
        EXPECT_EQ(form.OutputPower.Index() == 1, c.powerKept);
        EXPECT_EQ(form.Grid.Cell(1, ChannelGridModel::kTxColumn) == QStringLiteral("MARK"), c.gridKept);
        // WQZX123 is the default radio's call sign, so it is only checked when the run ended
        // clean.
        if (c.errors == 0) {
            EXPECT_EQ(form.CallSign.Text(), QStringLiteral("WQZX123"));
        }
    }
}

TEST_F(WorkflowFaultTest, OnlyTheSecondWakeUpAnswersAndBothAreLogged)
{
    engine.SetFaults({Fault("no-reply:wake*1")});
    StartRadio();
    EXPECT_EQ(Count(Download()), 0);
    // `LogIndex` returns a negative index when no line starts with the text.
    const qsizetype first = LogIndex(QStringLiteral(" Wakeup result: FAIL"));
    ASSERT_GE(first, 0);
    // Searching from `first` makes the check one of order: the successful second try must be
    // logged after the failed first one.
    EXPECT_GT(LogIndex(QStringLiteral(" Wakeup result, 2nd try: OK"), first), first);
}

TEST_F(WorkflowFaultTest, AFailingWriteIsCountedAndTheUploadGoesOnToTheReadBack)
{
    // With the read-back on, the lost write and the difference it finds count as two errors.
    // Without it, only the lost write counts.
    struct Case {
        bool verify;
        int errors;
        int saves;
        const char *readBack;
    } cases[] = {
        // The write never arrived: the read-back finds the old value, and
        // nothing is saved.
        {true, 2, 0,
         "Upload not saved: the radio does not hold what was sent.\r\n\r\nRead back: 1 of 14 values differ; settings "
         "not saved.\r\n\r\nVerify: Output power: sent 2, radio holds 0"},
        // Without the read-back the save command follows the writes.
        {false, 1, 1, "Warning!\r\n\r\nThere were 1 error(s) while uploading.\r\n\r\nPlease check radio configuration."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verify);
        engine.SetState(sim::RadioState::Defaults());
        // The read-back text "Output power: sent 2, radio holds 0" shows this fault drops the
        // power write while every other frame is answered.
        engine.SetFaults({Fault("no-reply:Wd")});
        workflows->SetUploadOptions(OptionsOf(false, c.verify, true));
        StartRadio();
        FillCleanConfiguration();
        // The save count is taken as a difference, so the per-case assertion does not depend on
        // saves left over from the previous case.
        const int savesBefore = engine.SaveCount();
        EXPECT_EQ(Count(Upload()), c.errors);
        EXPECT_EQ(engine.SaveCount() - savesBefore, c.saves);
        EXPECT_TRUE(prompts.delayMessages.isEmpty());
        EXPECT_EQ(MessageTexts().last(), QString::fromLatin1(c.readBack));
        EXPECT_FALSE(radio->IsOpen());
        if (c.verify) {
            EXPECT_GE(LogIndex(QStringLiteral("Verify: Output power: sent 2, radio holds 0")), 0);
        }
        // Stopping and dropping the runner lets the next case's `StartRadio` start a fresh link
        // that carries the new fault.
        runner->Stop();
        runner.reset();
    }
}

TEST_F(WorkflowFaultTest, UploadToARadioThatIsOffSendsNoWrite)
{
    engine.SetFaults({Fault("no-reply")});
    StartRadio();
    FillCleanConfiguration();
    EXPECT_EQ(Count(Upload()), 1);
    EXPECT_EQ(MessageTexts(), QStringList{kRadioOff});
    // Byte 1 of each received frame is its command letter, and 'W' marks a write, so no frame of
    // this run may be one.
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_NE(f.raw.at(1), 'W');
    EXPECT_EQ(status.last(), QStringLiteral("Nothing was written: no radio answered on COM7."));
    EXPECT_FALSE(radio->IsOpen());
}

TEST_F(WorkflowFaultTest, APortHeldByAnotherProgramIsNamedAsBusy)
{
    StartRadio();
    // Another port object opens the same device first, so the workflow's own open fails and its
    // error text must say the port is in use.
    QtSerialPort other;
    other.Open(ComPortDevice(kCom), 115200);
    const RunOutcome result = Download();
    EXPECT_EQ(result.ending, RunEnding::PortNotOpened);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("in use"))) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(status.last(), QStringLiteral("Nothing was read: COM7 could not be opened."));
    EXPECT_FALSE(radio->IsOpen());
    other.Close();
}

// A value the program cannot show is never left to the list's previous
// entry (another radio's, maybe): the field shows it as unknown, the log
// names it and the download counts it.
TEST_F(WorkflowFaultTest, DownloadValueEdgeCases)
{
    // `letter` keys the register in the simulated state, and `value` holds the raw bytes the radio
    // then reports for it.
    struct Case {
        const char *name;
        char letter;
        QByteArray value;
        int errors;
        const char *logged; // the log line that names the raw value; null for none
    } cases[] = {
        {"work mode 5", 'i', QByteArray(1, 5), 1, " !Radio mode: the radio's value 5 is not one the program knows"},
        {"current channel 200", 'g', QByteArray(1, char(200)), 1, " !Current channel: the radio's value 200"},
        {"current channel 199", 'g', QByteArray(1, char(199)), 0, nullptr},
        {"protocol 0", 'h', QByteArray(1, 0), 1, " !Over-the-air protocol: the radio's value 0"},
        {"protocol 11", 'h', QByteArray(1, 11), 1, " !Over-the-air protocol: the radio's value 11"},
        {"link rate 9", 'e', QByteArray(1, 9), 1, " !Over-the-air link rate: the radio's value 9"},
        {"voltage junk", 'w', QByteArray("1x.5"), 1, " !Low voltage warning: the radio's value '1x.5'"},
        {"no channels", 'r', QByteArray(), 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form with "keep" and non-default indexes each time. A field reading -1
        // afterwards proves the download cleared it rather than leaving the earlier entry.
        FormModel fresh;
        // The port list is indexed from zero, so `kCom - 1` selects the simulated port.
        fresh.Port.SetIndex(kCom - 1);
        fresh.RadioMode.SetIndex(2);
        fresh.CurrentChannel.SetText(QStringLiteral("keep"));
        fresh.Protocol.SetIndex(3);
        fresh.LinkRate.SetIndex(3);
        fresh.Grid.SetCell(1, ChannelGridModel::kTxColumn, QStringLiteral("keep"));
        sim::RadioState state = sim::RadioState::Defaults();
        state.SetValue(c.letter, c.value);
        engine.SetState(state);
        // The runner is started once and reused by every later case, so `engine.SaveCount()` can
        // stay at 0 throughout.
        if (!runner)
            StartRadio();
        lines.clear();
        Workflows run(*radio, prompts);
        EXPECT_EQ(Count(DownloadIntoForm(run, fresh, prompts)), c.errors);
        if (c.logged) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const QString &l) {
                return l.startsWith(QString::fromUtf8(c.logged));
            })) << lines.join(QLatin1Char('\n')).toStdString();
        }
        switch (c.letter) {
        case 'i':
            EXPECT_EQ(fresh.RadioMode.Index(), -1);
            break;
        case 'g':
            // 200 is shown as typed but counted as one error, while 199 is taken without error.
            // The edge between the two cases sits between those values.
            EXPECT_EQ(fresh.CurrentChannel.Text(), c.errors ? QStringLiteral("200") : QStringLiteral("199"));
            break;
        case 'h':
            EXPECT_EQ(fresh.Protocol.Index(), -1);
            break;
        case 'e':
            EXPECT_EQ(fresh.LinkRate.Index(), -1);
            break;
        case 'w':
            EXPECT_EQ(fresh.LowVoltageWarning.Text(), QStringLiteral("1x.5"));
            break;
        // An empty channel table counts one error and leaves the grid untouched, so row 1 still
        // reads "keep".
        case 'r':
            EXPECT_EQ(fresh.Grid.Cell(1, ChannelGridModel::kTxColumn), QStringLiteral("keep"));
            break;
        }
        // The next upload refuses what is unknown and sends nothing.
        if (c.errors && c.letter != 'r') {
            prompts.messages.clear();
            // Row 1 gets a valid frequency first, so the refusal can only come from the unknown
            // value the download left behind, not from "keep".
            fresh.Grid.SetCell(1, ChannelGridModel::kTxColumn, QStringLiteral("461.025"));
            EXPECT_EQ(UploadFromForm(run, fresh, prompts).ending, RunEnding::Refused);
            EXPECT_EQ(engine.SaveCount(), 0);
        }
    }
}

TEST_F(WorkflowFaultTest, BandwidthCodeSevenIsShownAsTheUnknownCodeItIs)
{
    sim::RadioState state = sim::RadioState::Defaults();
    // A table of one record whose bandwidth code, 7, has no known text. The download counts it
    // once and row 2 stays empty.
    state.SetValue('r', sim::RadioState::ChannelRecord(461025000, 461025000, 7));
    engine.SetState(state);
    StartRadio();
    EXPECT_EQ(Count(Download()), 1);
    EXPECT_EQ(form.Grid.Cell(1, ChannelGridModel::kBandwidthColumn), QStringLiteral("? (code 7)"));
    EXPECT_EQ(form.Grid.Cell(2, ChannelGridModel::kTxColumn), QString());
}

TEST_F(WorkflowFaultTest, EmptyFieldsGoOutWithTheirDefaults)
{
    StartRadio();
    FillCleanConfiguration();
    form.CallSignInterval.SetText(QString());
    form.LowVoltageWarning.SetText(QString());
    form.TxDisableVoltage.SetText(QString());
    // An empty interval raises a yes/no question. The queued yes lets the upload go on, so the
    // defaults reach the radio.
    prompts.yesNoAnswers.push_back(true); // an empty interval is a finding
    EXPECT_EQ(Count(Upload()), 0);
    const sim::RadioState state = engine.State();
    // 15, 11.5 and 10.5 are the values the default radio downloads, so an empty field sends what
    // the radio already held.
    EXPECT_EQ(state.Value('H'), QByteArray(1, 15));
    EXPECT_EQ(state.Value('w'), QByteArray("11.5"));
    EXPECT_EQ(state.Value('x'), QByteArray("10.5"));
}

TEST_F(WorkflowFaultTest, ListsWithoutSelectionAreRefusedAndNothingIsSent)
{
    StartRadio();
    FillCleanConfiguration();
    for (ListField *list : {&form.RadioMode, &form.Protocol, &form.OutputPower, &form.LinkRate,
                            &form.UartRate})
        list->SetIndex(-1);
    const RunOutcome result = Upload();
    EXPECT_EQ(result.ending, RunEnding::Refused);
    // One problem per unset list: five lists, five problems. All are reported together before any
    // port opens.
    EXPECT_EQ(result.problems.size(), 5) << result.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(radio->IsOpen());
    EXPECT_EQ(engine.SaveCount(), 0);
}

// A radio that stops answering mid-run gets one wake-up. One that sleeps
// through it has gone: the run ends at once, nothing reaches the form, and
// nothing says "downloaded".
TEST_F(WorkflowFaultTest, ARadioThatFallsSilentEndsTheRunAfterOneWakeUp)
{
    struct Case {
        const char *name;
        // `silentFrames` is passed as the count of the `NoReply` fault added once progress reaches
        // step 6.
        int silentFrames; // frames left unanswered from step 6 on; -1: all
        RunEnding ending;
        int errors;
    } cases[] = {
        // Two exchanges unanswered, then the wake-up is answered: a radio
        // may lack a register, so the download goes on.
        {"two exchanges lost", 2, RunEnding::DoneWithErrors, 2},
        // Nothing answers any more: two lost exchanges and the loss itself.
        {"gone quiet", -1, RunEnding::WentSilent, 3},
    };
    // One runner serves both cases. Faults are cleared per case so the previous case's silence
    // does not carry over.
    StartRadio();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetFaults({});
        prompts.messages.clear();
        MarkForm();
        // The fault is added from the progress signal so the silence starts mid-run, after six
        // steps have gone through cleanly.
        const QMetaObject::Connection silence =
            QObject::connect(workflows.get(), &Workflows::ProgressChanged, [&](int done, int) {
                if (done == 6)
                    engine.AddFault({sim::FaultKind::NoReply, QString(), c.silentFrames});
            });
        const RunOutcome result = Download();
        // Disconnecting keeps this case's handler from adding a second fault during the next
        // case's download.
        QObject::disconnect(silence);
        EXPECT_EQ(result.ending, c.ending);
        // For example, with every frame silenced: two lost exchanges plus the loss of the radio
        // itself gives 3.
        EXPECT_EQ(result.errors, c.errors);
        EXPECT_FALSE(radio->IsOpen());
        if (c.ending == RunEnding::WentSilent) {
            // No step after the failed wake-up.
            EXPECT_EQ(result.step, 8);
            const QString sentence = QStringLiteral("The radio on COM7 went silent after 8 of 18 steps; nothing was saved.");
            EXPECT_EQ(status.last(), sentence);
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_TRUE(prompts.messages[0].text.startsWith(sentence));
            EXPECT_EQ(form.OutputPower.Index(), 1) << "half a radio reached the form";
            EXPECT_EQ(result.errorList.value(0).code, QStringLiteral("radio-went-silent"));
        } else {
            EXPECT_EQ(status.last(), QStringLiteral("Radio configuration downloaded with 2 errors."));
        }
        // Both cases must log the wake-up attempt after two unanswered exchanges. They differ only
        // in whether it is answered.
        EXPECT_GE(LogIndex(QStringLiteral("> The radio did not answer 2 exchanges in a row; trying to wake it.")), 0);
        // Clears the log so the next case's `LogIndex` cannot find this case's wake-up line.
        lines.clear();
    }
}

// The upload's read-back counts channels the radio keeps beyond the table
// it was sent: saving would keep channels the plan does not have.
TEST_F(WorkflowFaultTest, ChannelsKeptBeyondTheTableSentAreADifferenceAndNothingIsSaved)
{
    engine.SetFaults({Fault("keep-tail:r")});
    StartRadio();
    FillCleanConfiguration();
    const RunOutcome result = Upload();
    EXPECT_EQ(result.ending, RunEnding::ReadBackDiffers);
    EXPECT_EQ(engine.SaveCount(), 0);
    // The clean configuration sends three channels, while the default radio holds six and keeps
    // all of them under this fault.
    EXPECT_EQ(DifferenceLines(result),
              QStringList{QStringLiteral("Verify: Channel table: sent 3 channels, radio holds 6 channels")});
    EXPECT_EQ(ReadBackLine(result), QStringLiteral("Read back: 1 of 15 values differ; settings not saved."));
    // No status may claim the radio was updated when the read-back found a difference.
    EXPECT_FALSE(status.last().contains(QStringLiteral("updated")));
}
