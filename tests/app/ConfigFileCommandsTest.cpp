/*
 * Drives the Save and Open configuration-file commands against a FormModel, with a FileCommandRig
 * whose prompts take queued answers and record each dialog request, message, status line and log
 * line. FillForm puts known settings and channels in the form, and Scribble overwrites every one
 * of them. A Save followed by an Open must then bring the first set back, in the user's number
 * format. Each TEST_P runs once for every separator parameter from SeparatorTest. The last test
 * saves under one decimal and thousands pair and opens under the swapped pair.
 */
#include "app/core/ConfigFileCommands.h"
#include "app/core/VersionText.h"
#include "util/Error.h"

#include "ConfigFileTestSupport.h"
#include "SeparatorParam.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>

namespace {
// Pairs of description and pattern separated by '|'. Save and Open both expect exactly this text.
const QString kFilter = QStringLiteral("Radio Configuration Files|*.VexRadioConfig|All Files (*.*)|*.*");

// Each helper that runs a command queues the file answer first, because the command takes the next
// queued answer when it shows its dialog.
class ConfigFileCommands : public SeparatorTest {
protected:
    // Settings and channels as a download and some typing leave them.
    void FillForm(FormModel &form)
    {
        // The blanks around the serial number are kept: the first saved line is "SN= A1234 ".
        form.DeviceInfo.SetCell(InfoGridModel::SerialRow, 1, QStringLiteral(" A1234 "));
        form.RadioMode.SetIndex(3);
        form.CurrentChannel.SetText(QStringLiteral("7"));
        form.Protocol.SetIndex(8);
        form.Fec.SetValue(true);
        form.OutputPower.SetIndex(1);
        form.LinkRate.SetIndex(2);
        form.UartRate.SetIndex(4);
        form.CallSign.SetText(QStringLiteral("WX1ABC"));
        form.CallSignInterval.SetText(QStringLiteral("15"));
        form.LowVoltageWarning.SetText(L("11.0"));
        form.TxDisableVoltage.SetText(L("10.5"));
        // Row 150 uses a thousands separator, row 199 has none, and the bandwidths mix "12.5 KHz",
        // "25 KHz" and "25.0 KHz". This checks that each form is read and rewritten the same way.
        form.Grid.SetRowTexts(1, {L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")});
        form.Grid.SetRowTexts(2, {L("462.5"), L("467.5"), QStringLiteral("25 KHz")});
        form.Grid.SetRowTexts(150, {L("1,464.500,000"), L("469.500,000"), QStringLiteral("25.0 KHz")});
        form.Grid.SetRowTexts(199, {QStringLiteral("450"), QStringLiteral("450"), QStringLiteral("12.5 KHz")});
        form.Grid.SetRowTexts(200, {L("461.000,000"), L("461.000,000"), QStringLiteral("12.5 KHz")});
    }

    // Everything different from FillForm, every channel row filled.
    void Scribble(FormModel &form)
    {
        form.RadioMode.SetIndex(0);
        form.CurrentChannel.SetText(QStringLiteral("1"));
        form.Protocol.SetIndex(0);
        form.Fec.SetValue(false);
        form.OutputPower.SetIndex(0);
        form.LinkRate.SetIndex(0);
        form.UartRate.SetIndex(0);
        form.CallSign.SetText(QStringLiteral("OLD"));
        form.CallSignInterval.SetText(QStringLiteral("99"));
        form.LowVoltageWarning.SetText(QStringLiteral("1"));
        form.TxDisableVoltage.SetText(QStringLiteral("2"));
        for (int row = 1; row <= 200; ++row)
            form.Grid.SetRowTexts(row, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    }

    void Save(const QString &path)
    {
        rig.prompts.fileAnswers.emplace_back(path);
        SaveConfigurationFile(rig.form, rig.log, rig.prompts);
    }

    void Open(const QString &path)
    {
        rig.prompts.fileAnswers.emplace_back(path);
        OpenConfigurationFile(rig.form, rig.log, rig.prompts);
    }

    void OpenText(const QByteArray &text)
    {
        // Each call overwrites the same in.VexRadioConfig, so a test can open several texts in
        // turn.
        const QString path = rig.Path(QStringLiteral("in.VexRadioConfig"));
        rig.WriteFile(path, text);
        Open(path);
    }

    ChannelRowTexts Row(int row) const { return rig.form.Grid.RowTexts(row); }

    FileCommandRig rig;
};

TEST_P(ConfigFileCommands, SaveThenOpenGivesBackEverySettingAndChannel)
{
    FillForm(rig.form);
    const QString path = rig.Path(QStringLiteral("radio.VexRadioConfig"));
    Save(path);
    Scribble(rig.form);
    Open(path);

    const FormModel &f = rig.form;
    EXPECT_EQ(f.RadioMode.Index(), 3);
    EXPECT_EQ(f.CurrentChannel.Text(), QStringLiteral("7"));
    EXPECT_EQ(f.Protocol.Index(), 8);
    EXPECT_TRUE(f.Fec.Value());
    EXPECT_EQ(f.OutputPower.Index(), 1);
    EXPECT_EQ(f.LinkRate.Index(), 2);
    EXPECT_EQ(f.UartRate.Index(), 4);
    EXPECT_EQ(f.CallSign.Text(), QStringLiteral("WX1ABC"));
    EXPECT_EQ(f.CallSignInterval.Text(), QStringLiteral("15"));
    EXPECT_EQ(f.LowVoltageWarning.Text(), L("11.0"));
    EXPECT_EQ(f.TxDisableVoltage.Text(), L("10.5"));
    // Frequencies come back in the six-decimal form, bandwidths as 12.5 or 25.0.
    EXPECT_EQ(Row(1), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), L("12.5")}));
    EXPECT_EQ(Row(2), (ChannelRowTexts{L("462.500,000"), L("467.500,000"), L("25.0")}));
    EXPECT_EQ(Row(150), (ChannelRowTexts{L("1,464.500,000"), L("469.500,000"), L("25.0")}));
    EXPECT_EQ(Row(199), (ChannelRowTexts{L("450.000,000"), L("450.000,000"), L("12.5")}));
    EXPECT_EQ(Row(200), (ChannelRowTexts{L("461.000,000"), L("461.000,000"), L("12.5")}));
    // The SN line emptied the grid first; row 200 is saved like any other.
    for (int row = 1; row <= 200; ++row) {
        if (row != 1 && row != 2 && row != 150 && row != 199 && row != 200) {
            EXPECT_EQ(Row(row), ChannelRowTexts{}) << row;
        }
    }
    // The grid is emptied exactly once, for the single SN line.
    EXPECT_EQ(rig.log.Lines().count(QStringLiteral("User deletes all frequencies.")), 1);
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Frequencies read from file ") + path);
    EXPECT_EQ(f.LastConfigurationFile, path);
}

TEST_P(ConfigFileCommands, EveryListEntryWrittenSelectsItselfAgain)
{
    const QString path = rig.Path(QStringLiteral("lists.VexRadioConfig"));
    // For each entry: save it, clear the selection to -1, and open the file again. Only the file
    // can then put the index back.
    for (ListField *list : {&rig.form.RadioMode, &rig.form.Protocol, &rig.form.OutputPower,
                            &rig.form.LinkRate, &rig.form.UartRate}) {
        for (int i = 0; i < list->Count(); ++i) {
            list->SetIndex(i);
            Save(path);
            list->SetIndex(-1);
            Open(path);
            EXPECT_EQ(list->Index(), i) << list->Items().value(i).toStdString();
        }
    }
}

TEST_P(ConfigFileCommands, SaveWritesTheLinesInOrderWithCrLf)
{
    FillForm(rig.form);
    const QString path = rig.Path(QStringLiteral("radio.VexRadioConfig"));
    Save(path);
    const QStringList lines = FileCommandRig::ReadLines(path);
    // 19 lines: SN, the comment, eleven settings, the channel heading and five channels.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], QStringLiteral("SN= A1234 "));
    // The comment line is "; version; stamp; path", and the stamp between them must begin and end
    // with a non-blank.
    const QRegularExpression comment(QStringLiteral("^; %1; (\\S.*\\S); %2$")
                                         .arg(QRegularExpression::escape(VersionText()),
                                              QRegularExpression::escape(path)));
    EXPECT_TRUE(comment.match(lines[1]).hasMatch()) << lines[1].toStdString();
    const QStringList rest{
        QStringLiteral("MODE=3 - Repeater"),
        QStringLiteral("CHANNEL=7"),
        QStringLiteral("PROTOCOL=9 - Satel"),
        QStringLiteral("FEC=Y"),
        QStringLiteral("OUTPOWER=1 - Medium (20-watts)"),
        QStringLiteral("LINKRATE=9600 baud"),
        QStringLiteral("UART=115200 baud"),
        QStringLiteral("CALLSIGN=WX1ABC"),
        QStringLiteral("CALLSIGNINT=15"),
        // The file's numbers use "." whatever the user's format.
        QStringLiteral("LOWVWARN=11.0"),
        QStringLiteral("TXVDISABLE=10.5"),
        QStringLiteral("; Channel Details (Tx, Rx, BW)"),
        QStringLiteral("1, 461.025000, 461.025000, 12.5"),
        QStringLiteral("2, 462.500000, 467.500000, 25.0"),
        QStringLiteral("150, 1464.500000, 469.500000, 25.0"),
        QStringLiteral("199, 450.000000, 450.000000, 12.5"),
        QStringLiteral("200, 461.000000, 461.000000, 12.5"),
    };
    EXPECT_EQ(lines.mid(2), rest);
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Frequency list saved to ") + path);
    EXPECT_EQ(rig.form.LastConfigurationFile, path);
}

TEST_P(ConfigFileCommands, SaveAsksInTheLastFolderWithTheSerialNumberAsName)
{
    rig.form.LastConfigurationFile = QStringLiteral("/data/radios/old.VexRadioConfig");
    // The proposed name keeps only "A1234x" of this serial: the blanks, dots and slashes are gone,
    // so the name has no folder part.
    rig.form.DeviceInfo.SetCell(InfoGridModel::SerialRow, 1, QStringLiteral(" ../../A1234/x "));
    // No file answer is queued, so the dialog counts as cancelled.
    SaveConfigurationFile(rig.form, rig.log, rig.prompts); // cancelled
    ASSERT_EQ(rig.prompts.fileRequests.size(), 1);
    const FileDialogRequest &r = rig.prompts.fileRequests[0];
    EXPECT_EQ(r.title, QStringLiteral("Save to Frequency List File"));
    EXPECT_EQ(r.defaultExtension, QStringLiteral(".VexRadioConfig"));
    EXPECT_EQ(r.filter, kFilter);
    // The folder of LastConfigurationFile is the one proposed.
    EXPECT_EQ(r.initialFolder, QStringLiteral("/data/radios"));
    EXPECT_EQ(r.fileName, QStringLiteral("SN_A1234x.VexRadioConfig"));
    // Cancelled: nothing changed, the status line included.
    EXPECT_EQ(rig.form.LastConfigurationFile, QStringLiteral("/data/radios/old.VexRadioConfig"));
    EXPECT_EQ(rig.log.StatusText(), QString());
}

TEST_P(ConfigFileCommands, AFailedSaveRaisesAndLeavesTheStatusOfItsStart)
{
    // The parent folder does not exist, so the write fails.
    const QString path = rig.Path(QStringLiteral("missing/radio.VexRadioConfig"));
    rig.prompts.fileAnswers.emplace_back(path);
    // The failure is thrown as VexrError. The status line still shows the start of the save,
    // LastConfigurationFile already holds the new path, and no file is left behind.
    EXPECT_THROW(SaveConfigurationFile(rig.form, rig.log, rig.prompts), VexrError);
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Save frequencies to ") + path);
    EXPECT_EQ(rig.form.LastConfigurationFile, path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(ConfigFileCommands, OpenAsksInTheLastFolderProposingTheLastName)
{
    rig.form.LastConfigurationFile = QStringLiteral("/data/radios/old.VexRadioConfig");
    FillForm(rig.form);
    OpenConfigurationFile(rig.form, rig.log, rig.prompts); // cancelled
    ASSERT_EQ(rig.prompts.fileRequests.size(), 1);
    const FileDialogRequest &r = rig.prompts.fileRequests[0];
    EXPECT_EQ(r.filter, kFilter);
    EXPECT_EQ(r.initialFolder, QStringLiteral("/data/radios"));
    // Open proposes the last file's own name, where Save proposes one made from the serial number.
    EXPECT_EQ(r.fileName, QStringLiteral("old.VexRadioConfig"));
    EXPECT_EQ(rig.form.LastConfigurationFile, QStringLiteral("/data/radios/old.VexRadioConfig"));
    EXPECT_EQ(rig.log.StatusText(), QString());
    // A cancelled Open leaves the grid with the raw texts FillForm typed.
    EXPECT_EQ(Row(1), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")}));
}

TEST_P(ConfigFileCommands, OpeningAMissingFileIsAnErrorAfterTheStatusLine)
{
    const QString path = rig.Path(QStringLiteral("nothing.VexRadioConfig"));
    // The answer names a file that does not exist. The command reports it in an error message
    // rather than throwing, after the status line has been set and LastConfigurationFile updated.
    rig.prompts.fileAnswers.emplace_back(path);
    OpenConfigurationFile(rig.form, rig.log, rig.prompts);
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_EQ(rig.prompts.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(rig.prompts.messages[0].text.startsWith(QStringLiteral("Cannot open file")));
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Read frequencies from ") + path);
    EXPECT_EQ(rig.form.LastConfigurationFile, path);
}

TEST_P(ConfigFileCommands, AnUnreadableLineStopsTheOpenWithTheLineNumberAndLeavesTheFormAlone)
{
    OpenText("; written by hand\r\n"
             "\r\n"
             "mode=1\r\n"
             "MODE = 3\r\n"
             "FEC=Y\r\n"
             "5, 462.5\n"
             "abc, 1, 2\r\n"
             "CHANNEL=9\r\n"
             "6, 463.5\r\n");
    const QString path = rig.Path(QStringLiteral("in.VexRadioConfig"));
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_EQ(rig.prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(rig.prompts.messages[0].text,
              QStringLiteral("Error reading line 7 of '") + path
                  + QStringLiteral("'\r\n  'abc' is not a valid floating point value: \"abc, 1, 2\"\n\rNothing was "
                                   "loaded from the file."));
    EXPECT_EQ(rig.form.RadioMode.Index(), -1);
    EXPECT_FALSE(rig.form.Fec.Value());
    EXPECT_EQ(Row(5), ChannelRowTexts{});
    EXPECT_EQ(rig.form.CurrentChannel.Text(), QString());
    EXPECT_EQ(Row(6), ChannelRowTexts{});
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Read frequencies from ") + path);
}

TEST_P(ConfigFileCommands, SettingLinesSetTheirControls)
{
    // Protocol index 3 is set first, so that an unknown protocol name can be seen leaving the
    // selection as it was.
    rig.form.Protocol.SetIndex(3);
    OpenText("PROTOCOL=no such protocol\n"
             "OUTPOWER=low\n"
             "LINKRATE=9600\n"
             "UART=115200\n"
             "CALLSIGN= wx1abc \n"
             "CALLSIGNINT=20\n"
             "LOWVWARN=11.5\n"
             "TXVDISABLE=9,5\n"
             "CHANNEL=0012\n"
             "NETWORK=1\n");
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
    EXPECT_EQ(rig.form.Protocol.Index(), 3);
    // "low" selects output power 2, and bare 9600 and 115200 select the same entries as FillForm's
    // indexes 2 and 4. The call sign is trimmed and upper-cased, "9,5" is taken as 9.5, "0012"
    // shows as "12", and NETWORK=1 raises no message.
    EXPECT_EQ(rig.form.OutputPower.Index(), 2);
    EXPECT_EQ(rig.form.LinkRate.Index(), 2);
    EXPECT_EQ(rig.form.UartRate.Index(), 4);
    EXPECT_EQ(rig.form.CallSign.Text(), QStringLiteral("WX1ABC"));
    EXPECT_EQ(rig.form.CallSignInterval.Text(), QStringLiteral("20"));
    // Numbers show in the user's own format, whatever the file used.
    EXPECT_EQ(rig.form.LowVoltageWarning.Text(), L("11.5"));
    EXPECT_EQ(rig.form.TxDisableVoltage.Text(), L("9.5"));
    EXPECT_EQ(rig.form.CurrentChannel.Text(), QStringLiteral("12"));
}

TEST_P(ConfigFileCommands, OnlyACapitalYTicksForwardErrorCorrection)
{
    // Each case starts from the opposite of its expected result, so every line must actually
    // change the box. Only values starting with a capital Y tick it; any other value clears it.
    // The key matches in any case, as "fec=Yes" shows.
    const struct {
        const char *line;
        bool before;
        bool after;
    } cases[] = {
        {"FEC=Y", false, true}, {"FEC=yes", true, false}, {"FEC=y", true, false},
        {"fec=Yes", false, true}, {"FEC=", true, false}, {"FEC=N", true, false},
    };
    for (const auto &c : cases) {
        rig.form.Fec.SetValue(c.before);
        OpenText(c.line);
        EXPECT_EQ(rig.form.Fec.Value(), c.after) << c.line;
    }
}

TEST_P(ConfigFileCommands, ModeLineWithABlankBeforeTheEqualsSignIsIgnored)
{
    // A blank before '=' makes the line ignored. A lower-case key works, and "1" selects the entry
    // "1 - Tx Only".
    OpenText("MODE = 1\n");
    EXPECT_EQ(rig.form.RadioMode.Index(), -1);
    OpenText("mode=1\n");
    EXPECT_EQ(rig.form.RadioMode.Text(), QStringLiteral("1 - Tx Only"));
}

TEST_P(ConfigFileCommands, WithoutAnSnLineRowsTheFileDoesNotNameKeepTheirChannels)
{
    FillForm(rig.form);
    // Without an SN line the grid is not emptied. A line without a number goes into the row after
    // the previous line's row, here 11, and a bare 25 bandwidth shows as "25.0".
    OpenText("10, 462.5, 462.5, 25\n"
             "461.0, 461.0, 12.5\n"
             "200, 461.025, 461.025, 12.5\n");
    EXPECT_EQ(Row(1), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")}));
    EXPECT_EQ(Row(2), (ChannelRowTexts{L("462.5"), L("467.5"), QStringLiteral("25 KHz")}));
    EXPECT_EQ(Row(10), (ChannelRowTexts{L("462.500,000"), L("462.500,000"), L("25.0")}));
    EXPECT_EQ(Row(11), (ChannelRowTexts{L("461.000,000"), L("461.000,000"), L("12.5")}));
    // A line numbered 200 is channel 199 in row 200.
    EXPECT_EQ(Row(200), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), L("12.5")}));
    EXPECT_EQ(Row(12), ChannelRowTexts{});
    EXPECT_EQ(rig.log.Lines().count(QStringLiteral("User deletes all frequencies.")), 0);
}

TEST_P(ConfigFileCommands, AnSnLineWithACommaEmptiesTheGrid)
{
    FillForm(rig.form);
    // "SN," counts as an SN line just as "SN=" does. A single frequency fills both Tx and Rx, with
    // 12.5 as the bandwidth.
    OpenText("SN,A1234\n3, 461.5\n");
    EXPECT_EQ(Row(1), ChannelRowTexts{});
    EXPECT_EQ(Row(200), ChannelRowTexts{});
    EXPECT_EQ(Row(3), (ChannelRowTexts{L("461.500,000"), L("461.500,000"), L("12.5")}));
    EXPECT_EQ(rig.log.Lines().count(QStringLiteral("User deletes all frequencies.")), 1);
}

TEST_P(ConfigFileCommands, AFileThatMayBeCutShortOpensWithAWarningLoggedAndShown)
{
    OpenText("SN=A1\r\nCALLSIGN=WX1ABC\r\n3, 461.5");
    const QString path = rig.Path(QStringLiteral("in.VexRadioConfig"));
    EXPECT_EQ(Row(3), (ChannelRowTexts{L("461.500,000"), L("461.500,000"), L("12.5")}));
    const QString warning = QDir::toNativeSeparators(path)
                            + QStringLiteral(" may be cut short: its last line, line 3, has no line end. Check that "
                                             "the file is whole.");
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_EQ(rig.prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(rig.prompts.messages[0].text, warning);
    EXPECT_EQ(rig.log.Lines().count(warning), 1);
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Frequencies read from file ") + path);
}

TEST_P(ConfigFileCommands, AUtf16FileIsNamedAsSuchAndNothingIsLoaded)
{
    FillForm(rig.form);
    const QString text = QStringLiteral("SN=A1\r\nCALLSIGN=N0CALL\r\n1, 461.5\r\n");
    // The text is plain ASCII, so each character becomes its low byte plus a zero byte. Three
    // variants are built: little-endian with a byte-order mark, big-endian with one, and
    // little-endian without one.
    QByteArray littleEndian("\xFF\xFE", 2);
    QByteArray bigEndian("\xFE\xFF", 2);
    QByteArray noMark;
    for (const QChar c : text) {
        littleEndian += char(c.unicode() & 0xFF);
        littleEndian += '\0';
        noMark += char(c.unicode() & 0xFF);
        noMark += '\0';
        bigEndian += '\0';
        bigEndian += char(c.unicode() & 0xFF);
    }
    // Each variant must be refused with the same error and must leave the form as FillForm set it.
    for (const QByteArray &bytes : {littleEndian, bigEndian, noMark}) {
        rig.prompts.messages.clear();
        OpenText(bytes);
        const QString path = rig.Path(QStringLiteral("in.VexRadioConfig"));
        ASSERT_EQ(rig.prompts.messages.size(), 1);
        EXPECT_EQ(rig.prompts.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(rig.prompts.messages[0].text,
                  QDir::toNativeSeparators(path) + QStringLiteral(" is UTF-16; save it as UTF-8 or Latin-1"));
        EXPECT_EQ(rig.form.CallSign.Text(), QStringLiteral("WX1ABC"));
        EXPECT_EQ(Row(1), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")}));
    }
}

TEST_P(ConfigFileCommands, AChannelWithoutFrequenciesOpensAsABlankRow)
{
    FillForm(rig.form);
    // Without an SN line the named row is replaced, with one the table is.
    OpenText("2, 0, 0, 25\r\n");
    EXPECT_EQ(Row(2), ChannelRowTexts{});
    EXPECT_EQ(Row(1), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")}));
}

// Runs every TEST_P above once for each separator parameter.
INSTANTIATE_SEPARATOR_TESTS(ConfigFileCommands);

// A file saved under one number format opens under the other.
TEST(ConfigFileAcrossFormats, OpensTheSameChannelsUnderTheOtherNumberFormat)
{
    // Case 1: "461.025,000" typed under '.' decimals is 461.025, which opens under ',' decimals as
    // "461,025.000". Case 3: "1.464,5" under ',' decimals is 1464.5, which opens as
    // "1,464.500,000".
    const struct {
        char saveDs, saveTs, openDs, openTs;
        const char *typed;
        const char *opened;
    } cases[] = {
        {'.', ',', ',', '.', "461.025,000", "461,025.000"},
        {',', '.', '.', ',', "461,025.000", "461.025,000"},
        {',', '.', '.', ',', "1.464,5", "1,464.500,000"},
    };
    for (const auto &c : cases) {
        // A new rig for each case, so no case sees another's file, answers or log.
        FileCommandRig rig;
        const QString path = rig.Path(QStringLiteral("moved.VexRadioConfig"));
        SetNumberFormat(QLatin1Char(c.saveDs), QLatin1Char(c.saveTs));
        rig.form.Grid.SetRowTexts(4, {QString::fromUtf8(c.typed), QString::fromUtf8(c.typed),
                                      QStringLiteral("25 KHz")});
        rig.prompts.fileAnswers.emplace_back(path);
        SaveConfigurationFile(rig.form, rig.log, rig.prompts);

        SetNumberFormat(QLatin1Char(c.openDs), QLatin1Char(c.openTs));
        // A fresh form for the open, so each row-4 text can come only from the file.
        FormModel other;
        rig.prompts.fileAnswers.emplace_back(path);
        OpenConfigurationFile(other, rig.log, rig.prompts);
        const QString opened = QString::fromUtf8(c.opened);
        // The 25 bandwidth shows with the decimal sign of the format in force when the file is
        // opened.
        const QString wide = c.openDs == '.' ? QStringLiteral("25.0") : QStringLiteral("25,0");
        EXPECT_EQ(other.Grid.RowTexts(4), (ChannelRowTexts{opened, opened, wide})) << c.typed;
    }
    // Puts back the '.' decimal and ',' thousands pair for the tests that run after this one.
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace
