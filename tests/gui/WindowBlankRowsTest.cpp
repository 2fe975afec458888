// Blank rows inside the channel table are empty slots: they reach the radio
// as records of 0 Hz / 0 Hz, the upload says so before it sends them, and a
// download, a file or a CSV gives back the grid the user had. Values the
// radio cannot take, its own frequency range included, are refused in one
// box before any question is asked or the port is opened.
#include "WindowWithRadioFixture.h"
#include "channels/GridCleanup.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"
#include "sim/RadioState.h"
#include "sim/SimRegisters.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>

namespace {
using RowsShown = std::array<ChannelRowTexts, ChannelGridModel::kLastChannelRow + 1>;

// The array is indexed by row number; slots below kFirstChannelRow keep default texts and are
// never compared.
RowsShown TextsOf(const ChannelGridModel &grid)
{
    RowsShown texts;
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row)
        texts[size_t(row)] = grid.RowTexts(row);
    return texts;
}

void ExpectSameGrid(const RowsShown &expected, const ChannelGridModel &grid)
{
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        const ChannelRowTexts shown = grid.RowTexts(row);
        // On a mismatch the row and its three texts are printed, since the ChannelRowTexts
        // comparison alone does not show them.
        EXPECT_EQ(shown, expected[size_t(row)]) << "row " << row << ": " << shown.tx.toStdString() << " / "
                                                << shown.rx.toStdString() << " / " << shown.bandwidth.toStdString();
    }
}

// Record index i starts at i * kChannelRecordSize; mid returns less, or nothing, past the end of
// the table.
QByteArray Record(int index, const QByteArray &table)
{
    return table.mid(index * sim::kChannelRecordSize, sim::kChannelRecordSize);
}
} // namespace

class WindowBlankRowsTest : public WindowWithRadioFixture {
protected:
    // The radio downloaded, then channels 2 and 3 blanked and channel 4
    // (the radio's one 25 KHz channel) made 12.5 KHz, so the FCC check
    // finds nothing; the grid as the user leaves it.
    MainWindow &StartWithBlankRows()
    {
        MainWindow &w = Start();
        // The window downloads from the simulated radio on port 3.
        SelectPort(w, 3);
        w.btDownload->click();
        EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
        ChannelGridModel &grid = w.Form().Grid;
        // Rows 3 and 4 are channels 2 and 3; row 5 is channel 4.
        grid.EmptyRow(3);
        grid.EmptyRow(4);
        grid.SetCell(5, ChannelGridModel::kBandwidthColumn, QStringLiteral("12.5 KHz"));
        // Cleans the grid as leaving it would, so the snapshot holds display texts.
        CleanupGrid(grid);
        return w;
    }

    QTemporaryDir dir;
};

TEST_F(WindowBlankRowsTest, BlankRowsGoToTheRadioAsEmptySlotsOnceConfirmedAndComeBackBlank)
{
    MainWindow &w = StartWithBlankRows();
    const RowsShown edited = TextsOf(w.Form().Grid);
    // The channel table held by the simulated radio before any upload, compared against after each
    // attempt.
    const QByteArray before = engine.State().Value('r');
    // One question names the empty slots with the changes. No: nothing is
    // written.
    engine.ClearFrames();
    // No yes/no answer is queued, and the test expects the not-confirmed outcome.
    w.btUpload->click();
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_EQ(prompts.listQuestions.size(), 1);
    EXPECT_TRUE(prompts.listQuestions[0].text.startsWith(
        QStringLiteral("Channels 2\u20133 are empty and are sent as empty slots.\n\n")))
        << prompts.listQuestions[0].text.toStdString();
    const QStringList &shown = prompts.listQuestions[0].lines;
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const QString &line) {
        return line.startsWith(QStringLiteral("CH 002 TX: ")) && line.endsWith(QStringLiteral(" -> 0.000000"));
    })) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Nothing was written: the writes were not confirmed."));
    // A frame whose second byte is 'W' is a write, and none may appear.
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_FALSE(f.raw.size() > 1 && f.raw[1] == 'W') << f.raw.toHex().toStdString();
    EXPECT_EQ(engine.SaveCount(), 0);
    EXPECT_EQ(engine.State().Value('r'), before);

    // Yes: the two slots travel as all-zero records inside the table.
    prompts.yesNoAnswers.push_back(true);
    w.btUpload->click();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio updated with 0 errors."));
    const QByteArray table = engine.State().Value('r');
    // Six records: the two blanked channels are sent as zero-filled records and are not dropped
    // from the table.
    ASSERT_EQ(table.size(), 6 * sim::kChannelRecordSize);
    EXPECT_EQ(Record(2, table), QByteArray(sim::kChannelRecordSize, '\0'));
    EXPECT_EQ(Record(3, table), QByteArray(sim::kChannelRecordSize, '\0'));
    EXPECT_EQ(Record(5, table), Record(5, before));

    // The radio gives back the grid the user had.
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    // Filler text in row 3, so a matching grid proves the download overwrote it.
    w.Form().Grid.SetRowTexts(3, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    w.btDownload->click();
    ExpectSameGrid(edited, w.Form().Grid);
}

TEST_F(WindowBlankRowsTest, TheFccQuestionNamesTheEmptySlotsWithItsFindings)
{
    MainWindow &w = StartWithBlankRows();
    // One 25 KHz channel gives the FCC check a finding; no yes answer is queued, so the question
    // is declined.
    w.Form().Grid.SetCell(5, ChannelGridModel::kBandwidthColumn, QStringLiteral("25 KHz"));
    w.btUpload->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString text = prompts.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The following errors were found in your frequency list:\r\n1 channels "
                                               "are set to 25 KHz bandwidth.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nChannels 2\u20133 are empty and are sent as empty slots.\r\n"
                                             "Programming a radio with an unlicensed frequency")))
        << text.toStdString();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Nothing was written: the FCC liability question was declined."));
}

TEST_F(WindowBlankRowsTest, BlankRowsComeBackFromAFileAndFromACsv)
{
    MainWindow &w = StartWithBlankRows();
    const RowsShown edited = TextsOf(w.Form().Grid);
    const QString file = dir.filePath(QStringLiteral("slots.VexRadioConfig"));
    const QString csv = dir.filePath(QStringLiteral("slots.csv"));

    prompts.fileAnswers.push_back(file);
    w.Save1->trigger();
    prompts.fileAnswers.push_back(csv);
    w.ExportChannels1->trigger();

    // A file keeps writing only the filled rows.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Blank rows are skipped in the file: numbers 3 and 4 are missing between 2 and 5.
    EXPECT_TRUE(bytes.contains("\r\n2, 461.050000, 461.050000, 12.5\r\n5, 458.000000, 458.000000, 12.5\r\n"))
        << bytes.toStdString();

    w.Form().Grid.SetRowTexts(3, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    prompts.fileAnswers.push_back(file);
    w.Open1->trigger();
    // Cleaned as in StartWithBlankRows before the compare.
    CleanupGrid(w.Form().Grid);
    ExpectSameGrid(edited, w.Form().Grid);

    w.Form().Grid.SetRowTexts(4, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    prompts.fileAnswers.push_back(csv);
    w.ImportChannels1->trigger();
    CleanupGrid(w.Form().Grid);
    ExpectSameGrid(edited, w.Form().Grid);
    // Neither save, export, open nor import showed any message.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
}

TEST_F(WindowBlankRowsTest, ValuesTheRadioCannotTakeAreRefusedInOneBoxBeforeAnyQuestion)
{
    MainWindow &w = StartWithBlankRows();
    ChannelGridModel &grid = w.Form().Grid;
    // Outside the radio's 410-470 MHz, and beyond what the wire can carry.
    grid.SetRowTexts(1, {QStringLiteral("1000"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz")});
    grid.SetRowTexts(2, {QStringLiteral("461.05"), QStringLiteral("5000"), QStringLiteral("12.5 KHz")});
    w.Form().CallSignInterval.SetText(QStringLiteral("abc"));
    // Index -1 leaves the protocol unset.
    w.Form().Protocol.SetIndex(-1);
    engine.ClearFrames();
    w.btUpload->click();

    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    const QString range = QStringLiteral("a number of MHz within the radio's range, 410.000 to 470.000 MHz.");
    // All problems are listed in one box, in the order interval, channel rows, then protocol; row
    // 1 is shown as CH 000.
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Nothing was sent to the radio. Correct these values first:\r\n"
                             "Call sign interval \"abc\" cannot be sent to the radio: whole minutes from 0 to 255.\r\n"
                             "Channel CH 000 TX frequency \"1000\" cannot be sent to the radio: ")
                  + range
                  + QStringLiteral("\r\nChannel CH 001 RX frequency \"5000\" cannot be sent to the radio: ") + range
                  + QStringLiteral("\r\nOver-the-air protocol is not set: choose an entry of the list."));
    // No frame at all, so nothing was sent to the radio.
    EXPECT_TRUE(engine.Frames().isEmpty());
}
