/*
 * Checks the normal download and upload paths against the simulated radio. The tests cover a full
 * form fill with the log in order, the exact values and channel bytes an upload leaves in the
 * radio with the save last, refusals raised before the port opens, the guard against a second run,
 * the progress signal, a slow 9600 baud link and a comma-decimal number format. Each test starts
 * the radio through `SimulatedRadio`, edits `form`, runs `Download` or `Upload`, and reads
 * `engine.State()` or the received frames. `Word32` decodes the 32-bit big-endian frequencies in
 * the channel table.
 */
#include "SimulatedRadio.h"
#include "channels/ChannelGridModel.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QTimer>

#include <functional>

namespace {
// Short aliases for the grid's TX, RX and bandwidth columns, used by the cell edits below.
constexpr int kTx = ChannelGridModel::kTxColumn;
constexpr int kRx = ChannelGridModel::kRxColumn;
constexpr int kBw = ChannelGridModel::kBandwidthColumn;

// Reads four bytes from `at` as a big-endian unsigned value; for example, 00 00 01 02 gives 258.
// The caller keeps `at + 3` inside `bytes`.
quint32 Word32(const QByteArray &bytes, int at)
{
    // Each byte goes through `quint8` first, so a char above 127 is not sign-extended into the
    // high bits.
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16)
           | (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}
} // namespace

class WorkflowTest : public SimulatedRadio {};

TEST_F(WorkflowTest, DownloadFillsTheWholeFormAndClosesThePort)
{
    StartRadio();
    EXPECT_EQ(Count(Download()), 0);

    EXPECT_EQ(form.RadioMode.Index(), 0);
    EXPECT_EQ(form.CurrentChannel.Text(), QStringLiteral("0"));
    EXPECT_EQ(form.Protocol.Index(), 0);
    EXPECT_TRUE(form.Fec.Value());
    EXPECT_EQ(form.OutputPower.Index(), 0);
    EXPECT_EQ(form.LinkRate.Index(), 2);
    EXPECT_EQ(form.UartRate.Index(), 4);
    EXPECT_EQ(form.CallSign.Text(), QStringLiteral("WQZX123"));
    EXPECT_EQ(form.CallSignInterval.Text(), QStringLiteral("15"));
    EXPECT_EQ(form.LowVoltageWarning.Text(), QStringLiteral("11.5"));
    EXPECT_EQ(form.TxDisableVoltage.Text(), QStringLiteral("10.5"));
    EXPECT_EQ(form.DeviceInfo.Cell(0, 1), QStringLiteral("Tavo TR-35U UHF Data Radio"));
    EXPECT_EQ(form.DeviceInfo.Cell(1, 1), QStringLiteral("TR35U2307A0042"));
    EXPECT_EQ(form.DeviceInfo.Cell(2, 1), QStringLiteral("V2.14.0"));
    EXPECT_EQ(form.DeviceInfo.Cell(3, 1), QStringLiteral("HW1.3"));
    EXPECT_EQ(form.DeviceInfo.Cell(4, 1), QStringLiteral("410.000 to 470.000 MHz"));
    EXPECT_EQ(form.DeviceInfo.Cell(6, 0), QStringLiteral("Support Protocol"));
    EXPECT_EQ(form.DeviceInfo.Cell(6, 1), QStringLiteral("1023"));
    // The default format shows MHz with a '.' decimal and groups the six fraction digits with ','.
    EXPECT_EQ(form.Grid.RowTexts(1),
              (ChannelRowTexts{QStringLiteral("461.025,000"), QStringLiteral("461.025,000"), QStringLiteral("12.5 KHz")}));
    EXPECT_EQ(form.Grid.RowTexts(5),
              (ChannelRowTexts{QStringLiteral("458.000,000"), QStringLiteral("458.000,000"), QStringLiteral("25.0 KHz")}));
    EXPECT_EQ(form.Grid.Cell(6, kTx), QStringLiteral("415.500,000"));
    // The default radio holds six channels, so row 7 is empty.
    EXPECT_EQ(form.Grid.RowTexts(7), ChannelRowTexts{});
    EXPECT_TRUE(form.UploadEnabled.Value());
    EXPECT_TRUE(form.ExportEnabled.Value());
    EXPECT_FALSE(radio->IsOpen());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(status.last(), QStringLiteral("Radio configuration downloaded with 0 errors."));

    // The log tells the run in order.
    qsizetype at = 0;
    for (const char *start : {"Download from radio...", ">Opening COM7 at 115,200 baud", " Wakeup result: OK",
                              "\\\\ Tavo_GetRadioWorkMode //", "\\\\ Tavo_GetCurrentChannelNumber //",
                              "\\\\ Tavo_GetProtocol //", "\\\\ Tavo_GetFEC //", "\\\\ Tavo_GetTxPowerLevel //",
                              "\\\\ Tavo_GetLinkRate //", "\\\\ Tavo_GetUARTRate //", "\\\\ Tavo_GetFCCID //",
                              "\\\\ Tavo_GetFCCIDInterval //", "\\\\ Tavo_GetWarnDisableVoltage //",
                              "\\\\ Tavo_GetChannels //", "\\\\ Tavo_GetModelName //", "\\\\ Tavo_GetSerialNumber //",
                              "\\\\ Tavo_GetVersions //", "\\\\ Tavo_GetMinMaxFrequencies //",
                              "\\\\ Tavo_GetSupportProtocol //", "> COM7 closed."}) {
        // The first entry is checked against the status, not the log, so it is skipped here.
        if (QByteArray(start) == "Download from radio...")
            continue; // a status text, not a log line
        const qsizetype found = LogIndex(QString::fromLatin1(start), at);
        ASSERT_GE(found, 0) << start;
        // Each search starts just past the last match, so the lines must appear in this order,
        // though other lines may come between them.
        at = found + 1;
    }
}

TEST_F(WorkflowTest, EditedConfigurationUploadsExactlyAndSavesLast)
{
    StartRadio();
    ASSERT_EQ(Count(Download()), 0);
    FillCleanConfiguration();
    // Drops the download's frames, so the last frame checked below belongs to the upload.
    engine.ClearFrames();

    EXPECT_EQ(Count(Upload()), 0);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
    ASSERT_EQ(prompts.delayMessages.size(), 1);
    EXPECT_TRUE(prompts.delayMessages.first().startsWith(
        QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio\r\n\r\nRead back: all 14 values match.")));
    EXPECT_EQ(status.last(), QStringLiteral("Radio updated with 0 errors."));
    EXPECT_FALSE(radio->IsOpen());

    const sim::RadioState state = engine.State();
    // Each register letter holds what the clean configuration sent, as the radio stored it after
    // the save.
    EXPECT_EQ(state.Value('i'), QByteArray(1, 3));
    EXPECT_EQ(state.Value('h'), QByteArray(1, 6));
    EXPECT_EQ(state.Value('I'), QByteArray(1, 0));
    EXPECT_EQ(state.Value('d'), QByteArray(1, 2));
    EXPECT_EQ(state.Value('e'), QByteArray(1, 1));
    EXPECT_EQ(state.Value('f'), QByteArray(1, 4));
    EXPECT_EQ(state.Value('G'), QByteArray("KD2XYZ"));
    EXPECT_EQ(state.Value('H'), QByteArray(1, 10));
    EXPECT_EQ(state.Value('w'), QByteArray("11.8"));
    EXPECT_EQ(state.Value('x'), QByteArray("10.2"));
    EXPECT_EQ(state.Value('g'), QByteArray(1, 1));
    const QByteArray table = state.Value('r');
    // Three channels of 9 bytes each: TX at +0, RX at +4 and the bandwidth code at +8. The second
    // record therefore has TX at 9, RX at 13 and its code at 17.
    ASSERT_EQ(table.size(), 3 * 9);
    EXPECT_EQ(Word32(table, 0), 461025000u);
    EXPECT_EQ(Word32(table, 9), 464500000u);
    EXPECT_EQ(Word32(table, 13), 469500000u);
    EXPECT_EQ(quint8(table[17]), 1);
    EXPECT_EQ(Word32(table, 18), 451500000u);
    EXPECT_EQ(quint8(table[26]), 1);

    // Save comes last: a write of code "z" without a value.
    const QList<sim::ReceivedFrame> frames = engine.Frames();
    ASSERT_FALSE(frames.isEmpty());
    // Bytes 1 to 5 of the last frame must be the save write, so no write may follow it.
    EXPECT_EQ(frames.last().raw.mid(1, 5), QByteArray("W\x00\x02\x01z", 5));
    EXPECT_EQ(engine.SaveCount(), 1);

    // What the radio now holds downloads into the same form.
    FormModel again;
    again.Port.SetIndex(kCom - 1);
    Workflows second(*radio, prompts);
    EXPECT_EQ(Count(DownloadIntoForm(second, again, prompts)), 0);
    EXPECT_EQ(again.RadioMode.Index(), 3);
    EXPECT_EQ(again.CallSign.Text(), QStringLiteral("KD2XYZ"));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(again.Grid.RowTexts(row).tx, form.Grid.RowTexts(row).tx) << row;
}

TEST_F(WorkflowTest, DecliningTheFccQuestionSendsNothing)
{
    StartRadio();
    FillCleanConfiguration();
    form.CallSign.SetText(QString());
    // The empty call sign triggers the FCC question. Answering no ends the run with a count of -1
    // before any frame is sent.
    prompts.yesNoAnswers.push_back(false);
    EXPECT_EQ(Count(Upload()), -1);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("The following errors were found in your frequency list:\r\n")));
    EXPECT_GE(LogIndex(QStringLiteral("Uploaded aborted after FCC Rule Check!")), 0);
    EXPECT_TRUE(engine.Frames().isEmpty());
    EXPECT_FALSE(radio->IsOpen());
}

TEST_F(WorkflowTest, ARadioThatNeverAnswersIsOneErrorWithThePortClosed)
{
    // A count of -1 leaves every frame unanswered, so both wake-ups fail.
    engine.AddFault({sim::FaultKind::NoReply, QString(), -1});
    StartRadio();
    const RunOutcome result = Download();
    EXPECT_EQ(Count(result), 1);
    EXPECT_EQ(result.ending, RunEnding::NoAnswer);
    // One box: the cause; the status line says what the radio holds.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Unable to communicate with radio on COM7 at 115200 BAUD!\r\n\r\nIs the device turned "
                             "on, connected, at the selected baud rate?"));
    EXPECT_EQ(status.last(), QStringLiteral("Nothing was read: no radio answered on COM7."));
    EXPECT_GE(LogIndex(QStringLiteral(" Wakeup result: FAIL")), 0);
    EXPECT_GE(LogIndex(QStringLiteral(" Wakeup result, 2nd try: FAIL")), 0);
    EXPECT_FALSE(radio->IsOpen());
    // With nothing read, upload stays disabled.
    EXPECT_FALSE(form.UploadEnabled.Value());
}

TEST_F(WorkflowTest, APortThatCannotBeOpenedIsTheRunsOneBox)
{
    // No `StartRadio` here, so the simulated device does not exist and the open itself fails.
    form.Port.SetIndex(kCom - 1); // no radio started: the link is missing
    const RunOutcome result = Download();
    EXPECT_EQ(result.ending, RunEnding::PortNotOpened);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    // The box shows exactly the cause the run reports, with no text added around it.
    EXPECT_EQ(prompts.messages[0].text, result.cause);
    EXPECT_TRUE(result.cause.startsWith(QStringLiteral("Cannot open COM7"))) << result.cause.toStdString();
    EXPECT_EQ(status.last(), QStringLiteral("Nothing was read: COM7 could not be opened."));
    EXPECT_FALSE(radio->IsOpen());
    EXPECT_FALSE(workflows->Running());
}

TEST_F(WorkflowTest, MoreThanFiveFailedWritesStopTheUpload)
{
    StartRadio();
    FillCleanConfiguration();
    workflows->SetUploadOptions(OptionsOf(true, true, true));
    // Every write goes unanswered from here on.
    for (const char *code : {"Wi", "Wh", "WJ", "Wd", "We", "Wf", "WH", "WI", "Wv", "Ww", "Wq", "Wg", "Wz"})
        engine.AddFault({sim::FaultKind::NoReply, QString::fromLatin1(code), -1});
    // The upload stops at the sixth unanswered write; "6 of 12" in the report shows half the
    // writes were never sent.
    EXPECT_EQ(Count(Upload()), 6);
    int writes = 0;
    for (const sim::ReceivedFrame &f : engine.Frames())
        writes += f.raw.size() > 1 && f.raw[1] == 'W';
    EXPECT_EQ(writes, 6);
    EXPECT_TRUE(prompts.delayMessages.isEmpty());
    // No read-back after so many refusals; the report names the backup.
    const QString expected = QStringLiteral("The radio refused 6 writes: 6 of 12 writes were sent; settings not saved. "
                                            "The radio's earlier values are in ");
    EXPECT_TRUE(prompts.messages.last().text.startsWith(expected)) << prompts.messages.last().text.toStdString();
    EXPECT_TRUE(status.last().startsWith(expected));
}

TEST_F(WorkflowTest, ValuesTheRadioCannotHoldAreRefusedBeforeThePortOpens)
{
    StartRadio();
    struct Case {
        std::function<void(FormModel &)> edit;
        const char *named;
    } cases[] = {
        {[](FormModel &f) { f.Grid.SetCell(2, kTx, QStringLiteral("5000")); }, "Channel CH 001 TX frequency \"5000\""},
        {[](FormModel &f) { f.Grid.SetCell(2, kRx, QStringLiteral("4725.5")); }, "Channel CH 001 RX frequency \"4725.5\""},
        {[](FormModel &f) { f.Grid.SetCell(2, kTx, QStringLiteral("-461")); }, "TX frequency \"-461\""},
        {[](FormModel &f) { f.Grid.SetCell(3, kTx, QStringLiteral("NaN")); }, "Channel CH 002 TX frequency \"NaN\""},
        {[](FormModel &f) { f.CallSignInterval.SetText(QStringLiteral("300")); }, "Call sign interval \"300\""},
        {[](FormModel &f) { f.CallSignInterval.SetText(QStringLiteral("abc")); }, "Call sign interval \"abc\""},
        {[](FormModel &f) { f.LowVoltageWarning.SetText(QStringLiteral("100")); }, "Low voltage warning \"100\""},
        {[](FormModel &f) { f.TxDisableVoltage.SetText(QStringLiteral("10.55")); }, "Low voltage transmit disable \"10.55\""},
        {[](FormModel &f) { f.CurrentChannel.SetText(QStringLiteral("-5")); }, "Current channel \"-5\""},
        {[](FormModel &f) { f.CallSign.SetText(QStringLiteral("ABCDEFGHIJKLMNOPQ")); }, "Call sign \"ABCDEFGHIJKLMNOPQ\""},
        {[](FormModel &f) { f.Protocol.SetIndex(-1); }, "Over-the-air protocol is not set"},
    };
    for (const Case &c : cases) {
        // Restores a clean configuration before each edit, so only one field is ever out of range
        // per case.
        FillCleanConfiguration();
        c.edit(form);
        prompts.messages.clear();
        const RunOutcome result = Upload();
        EXPECT_EQ(result.ending, RunEnding::Refused) << c.named;
        ASSERT_EQ(prompts.messages.size(), 1) << c.named;
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromUtf8(c.named))) << prompts.messages[0].text.toStdString();
        EXPECT_FALSE(radio->IsOpen());
        // Nothing may be saved, because each refusal happens before the port opens.
        EXPECT_EQ(engine.SaveCount(), 0) << c.named;
    }
    EXPECT_TRUE(prompts.delayMessages.isEmpty());
}

TEST_F(WorkflowTest, EmptyEditsAreFilledWithTheirDefaultsBeforeTheRadioGetsThem)
{
    StartRadio();
    FillCleanConfiguration();
    form.CallSignInterval.SetText(QString());
    form.LowVoltageWarning.SetText(QString());
    form.TxDisableVoltage.SetText(QString());
    // The defaults are the radio's own values: only a write of every
    // setting sends them.
    workflows->SetUploadOptions(OptionsOf(true, true, true));
    EXPECT_EQ(Count(Upload()), 0);
    // The defaults are written back into the form as well, so what the user sees matches what was
    // sent.
    EXPECT_EQ(form.CallSignInterval.Text(), QStringLiteral("15"));
    EXPECT_EQ(form.LowVoltageWarning.Text(), QStringLiteral("11.5"));
    EXPECT_EQ(form.TxDisableVoltage.Text(), QStringLiteral("10.5"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Set FCC interval to 15")));
    EXPECT_EQ(engine.SaveCount(), 1);
}

TEST_F(WorkflowTest, ASecondRequestDuringARunIsRefused)
{
    sim::RunnerOptions slow;
    // At 60 ms per exchange the download is still running when the 300 ms timer fires inside its
    // event loop.
    slow.latencyMs = 60;
    StartRadio(slow);
    int nested = 0;
    // Both nested runs must be refused with -1, so `nested` becomes -1 + 10 × -1 = -11.
    QTimer::singleShot(300, [&] { nested = Count(Download()) + 10 * Count(Upload()); });
    EXPECT_EQ(Count(Download()), 0);
    EXPECT_EQ(nested, -11);
    EXPECT_TRUE(status.contains(Workflows::BusyText()));
}

TEST_F(WorkflowTest, ProgressCountsUpAndEndsHidden)
{
    StartRadio();
    QList<QPair<int, int>> steps;
    QObject::connect(workflows.get(), &Workflows::ProgressChanged,
                     [&](int done, int total) { steps.append({done, total}); });
    ASSERT_EQ(Count(Download()), 0);
    ASSERT_GE(steps.size(), 3);
    EXPECT_EQ(steps.first().first, 0);
    // The last signal is (0, 0), and the one before it has done equal to total: every step is
    // counted before the bar is hidden.
    EXPECT_EQ(steps.last(), (QPair<int, int>(0, 0)));
    const QPair<int, int> full = steps.at(steps.size() - 2);
    EXPECT_EQ(full.first, full.second) << "every step counted before the end";
}

TEST_F(WorkflowTest, TheTableWriteAt9600BaudSucceeds)
{
    sim::RunnerOptions paced;
    paced.baud = 9600;
    StartRadio(paced);
    // The form's baud is set to match the runner's 9600, or the link would not answer.
    SelectBaud("9600");
    FillCleanConfiguration();
    // Rows 1 to 3 come from the clean configuration, and rows 4 to 200 add 197 more, for the 200
    // channels checked below.
    for (int row = 4; row <= 200; ++row)
        form.Grid.SetRowTexts(row, {QStringLiteral("462.500,000"), QStringLiteral("462.500,000"), QStringLiteral("12.5 KHz")});
    EXPECT_EQ(Count(Upload()), 0) << prompts.messages.value(0).text.toStdString();
    EXPECT_EQ(engine.State().ChannelCount(), 200);
    EXPECT_EQ(engine.SaveCount(), 1);
}

TEST_F(WorkflowTest, UnderACommaDecimalLocaleEverythingRoundTrips)
{
    // Makes ',' the decimal sign and '.' the group sign, so the form shows and reads numbers that
    // way.
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.'));
    StartRadio();
    ASSERT_EQ(Count(Download()), 0);
    EXPECT_EQ(form.Grid.Cell(1, kTx), QStringLiteral("461,025.000"));
    EXPECT_EQ(form.LowVoltageWarning.Text(), QStringLiteral("11,5")) << "in the user's own format";
    form.TxDisableVoltage.SetText(QStringLiteral("10,2")); // typed the user's way
    for (int row = 1; row <= 6; ++row)
        form.Grid.SetCell(row, kBw, QStringLiteral("12.5 KHz"));
    EXPECT_EQ(Count(Upload()), 0);
    // Restores the default format. The register values checked next are raw bytes and do not
    // depend on it.
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(engine.State().Value('w'), QByteArray("11.5"));
    EXPECT_EQ(engine.State().Value('x'), QByteArray("10.2"));
    // The radio holds the same raw frequency as before, so the comma format changed only the
    // display.
    EXPECT_EQ(Word32(engine.State().Value('r'), 0), 461025000u);
}
