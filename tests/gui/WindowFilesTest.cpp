// Files opened into the window: every field a file names is set, an empty
// value included, and an upload then sends the documented defaults; files
// that are not what they seem are named for what they are.
#include "WindowWithRadioFixture.h"
#include "config/ValueText.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"
#include "sim/RadioState.h"
#include "util/NumberFormat.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

class WindowFilesTest : public WindowWithRadioFixture {
protected:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // File > Open, setting aside what the window holds.
    void Open(MainWindow &w, const QString &path)
    {
        if (w.isWindowModified())
            prompts.saveAnswers.push_back(SaveChoice::Discard);
        prompts.fileAnswers.push_back(path);
        w.Open1->trigger();
    }

    QTemporaryDir dir;
};

TEST_F(WindowFilesTest, AFileWithEmptyValuesAfterOneWithValuesEmptiesThemAndAnUploadSendsTheDefaults)
{
    MainWindow &w = Start();
    SelectPort(w, 3);
    w.btDownload->click();
    ASSERT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
    FormModel &form = w.Form();

    Open(w, Write(QStringLiteral("full.VexRadioConfig"),
                  "SN=TR35U2307A0042\r\nMODE=0\r\nCHANNEL=2\r\nPROTOCOL=1\r\nFEC=Y\r\nOUTPOWER=1\r\nLINKRATE=9600\r\n"
                  "UART=9600\r\nCALLSIGN=WQZX123\r\nCALLSIGNINT=12 minutes\r\nLOWVWARN=12.0 V\r\nTXVDISABLE=11.0 V\r\n"
                  "1, 461.025, 461.025, 12.5\r\n2, 461.050, 461.050, 12.5\r\n3, 461.100, 461.100, 12.5\r\n"));
    EXPECT_EQ(form.CurrentChannel.Text(), QStringLiteral("2"));
    EXPECT_TRUE(form.Fec.Value());
    EXPECT_EQ(form.CallSignInterval.Text(), QStringLiteral("12"));
    EXPECT_EQ(form.LowVoltageWarning.Text(), DecivoltsText(120, CurrentNumberFormat().DS));
    EXPECT_EQ(form.TxDisableVoltage.Text(), DecivoltsText(110, CurrentNumberFormat().DS));

    // Settings only, as the program writes them when an edit is empty.
    Open(w, Write(QStringLiteral("empty.VexRadioConfig"),
                  "MODE=\r\nCHANNEL=\r\nFEC=\r\nCALLSIGNINT=\r\nLOWVWARN=\r\nTXVDISABLE=\r\n"));
    EXPECT_EQ(form.CurrentChannel.Text(), QString());
    EXPECT_FALSE(form.Fec.Value());
    EXPECT_EQ(form.CallSignInterval.Text(), QString());
    EXPECT_EQ(form.LowVoltageWarning.Text(), QString());
    EXPECT_EQ(form.TxDisableVoltage.Text(), QString());
    // An empty list value leaves the list as it was; the rows stay.
    EXPECT_EQ(form.RadioMode.Index(), 0);
    EXPECT_TRUE(form.Grid.Cell(3, ChannelGridModel::kTxColumn).startsWith(QStringLiteral("461.1")));

    prompts.yesNoAnswers.push_back(true); // the changes shown before the writes
    w.btUpload->click();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio updated with 0 errors."));
    const sim::RadioState radio = engine.State();
    EXPECT_EQ(radio.Value('H'), QByteArray(1, 15));
    EXPECT_EQ(radio.Value('w'), QByteArray("11.5"));
    EXPECT_EQ(radio.Value('x'), QByteArray("10.5"));
    EXPECT_EQ(radio.Value('g'), QByteArray(1, 0));
    EXPECT_EQ(radio.Value('I'), QByteArray(1, 0));
    // What was sent is what the window shows.
    EXPECT_EQ(form.CallSignInterval.Text(), QStringLiteral("15"));
}

TEST_F(WindowFilesTest, FilesThatAreNotWhatTheySeemAreNamedForWhatTheyAre)
{
    MainWindow &w = Start();
    FormModel &form = w.Form();
    form.CallSign.SetText(QStringLiteral("KEEP"));

    // Two lines for one row: refused, naming both; nothing loaded.
    const QString twice =
        Write(QStringLiteral("twice.VexRadioConfig"), "SN=A1\r\nCALLSIGN=TWICE\r\n5, 461.025\r\n5, 462.025\r\n");
    Open(w, twice);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Error reading line 4 of '%1'\r\n  row 5 is given a second time "
                                                       "(first on line 3): \"5, 462.025\"\n\rNothing was loaded from "
                                                       "the file.")
                                            .arg(twice));
    EXPECT_EQ(form.CallSign.Text(), QStringLiteral("KEEP"));

    // UTF-16, as Windows editors save "Unicode".
    prompts.messages.clear();
    QByteArray utf16("\xFF\xFE", 2);
    for (const char c : QByteArray("SN=A1\r\nCALLSIGN=WIDE\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    const QString wide = Write(QStringLiteral("wide.VexRadioConfig"), utf16);
    Open(w, wide);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QDir::toNativeSeparators(wide) + QStringLiteral(" is UTF-16; save it as UTF-8 or Latin-1"));
    EXPECT_EQ(form.CallSign.Text(), QStringLiteral("KEEP"));

    // No line end after the last line: loaded, with a warning.
    prompts.messages.clear();
    const QString cut = Write(QStringLiteral("cut.VexRadioConfig"), "SN=A1\r\nCALLSIGN=CUT\r\n1, 461.02");
    Open(w, cut);
    EXPECT_EQ(form.CallSign.Text(), QStringLiteral("CUT"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QDir::toNativeSeparators(cut) + QStringLiteral(" may be cut short")))
        << prompts.messages[0].text.toStdString();
    EXPECT_TRUE(w.Form().Grid.Cell(1, ChannelGridModel::kTxColumn).startsWith(QStringLiteral("461.020")));

    // An empty CSV imports nothing and says so; the table stays.
    prompts.messages.clear();
    prompts.fileAnswers.push_back(Write(QStringLiteral("empty.csv"), "Channel,TX MHz,RX MHz,Bandwidth kHz\r\n"));
    w.ImportChannels1->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.endsWith(QStringLiteral("The file holds no channel; there is nothing to import.")))
        << prompts.messages[0].text.toStdString();
    EXPECT_TRUE(w.Form().Grid.Cell(1, ChannelGridModel::kTxColumn).startsWith(QStringLiteral("461.020")));
}
