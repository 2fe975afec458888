/*
 * These tests drive MainWindow through its buttons, menu actions and edits against the simulated
 * radio on "COM 3", as the fixture sets it up. They judge each run by the status line, the prompts
 * and answers the scripted prompts recorded, and the frames and state the engine holds. A click on
 * Download or Upload returns only after its transfer has ended, so checks follow the click
 * directly. Timers started before a click fire during the transfer, which is how a test acts
 * mid-transfer or watches widgets. Answers a prompt will need are queued before the click that
 * asks for them.
 */
#include "WindowWithRadioFixture.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTest>

// The window as a user drives it, against the simulated radio on "COM 3".
class WindowTransferTest : public WindowWithRadioFixture {
protected:
    // This returns the first line edit, in findChildren order, whose tooltip starts with `start`,
    // or nullptr when none does.
    QLineEdit *EditWithHint(const char *start)
    {
        for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
            if (e->toolTip().startsWith(QString::fromLatin1(start)))
                return e;
        }
        return nullptr;
    }
};

TEST_F(WindowTransferTest, DownloadEditUploadThroughTheWidgets)
{
    MainWindow &w = Start();
    SelectPort(w, 3);
    bool progressSeen = false;
    QTimer poll;
    // The timer fires every 5 ms while the click is running, so it can catch the progress bar
    // while it is shown during the download.
    QObject::connect(&poll, &QTimer::timeout, [&] { progressSeen = progressSeen || w.Progress->isVisible(); });
    poll.start(5);

    w.btDownload->click();
    EXPECT_TRUE(progressSeen);
    // Once the click returns, the progress bar is hidden again.
    EXPECT_FALSE(w.Progress->isVisible());
    EXPECT_TRUE(w.btUpload->isEnabled());
    EXPECT_TRUE(w.mExportConfiguration->isEnabled());
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
    QLineEdit *callSign = EditWithHint("Enter your FCC Call Sign");
    ASSERT_NE(callSign, nullptr);
    EXPECT_EQ(callSign->text(), QStringLiteral("WQZX123"));

    callSign->setText(QStringLiteral("N0CALL"));
    w.Form().Grid.SetCell(6, ChannelGridModel::kBandwidthColumn, QStringLiteral("12.5 KHz"));
    w.Form().Grid.SetCell(5, ChannelGridModel::kBandwidthColumn, QStringLiteral("12.5 KHz"));

    // The changes are shown before the first write; No writes nothing.
    const QString radioName = QStringLiteral("Tavo TR-35U UHF Data Radio TR35U2307A0042");
    const QStringList changes{QStringLiteral("CALLSIGN: WQZX123 -> N0CALL"), QStringLiteral("CH 004 BW: 25.0 -> 12.5")};
    // The frames are cleared so the loop below sees only the frames of this upload.
    engine.ClearFrames();
    // No yes/no answer is queued, so the list question is answered No.
    w.btUpload->click();
    ASSERT_EQ(prompts.listQuestions.size(), 1);
    EXPECT_EQ(prompts.listQuestions[0].lines, changes) << prompts.listQuestions[0].lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompts.listQuestions[0].question, QStringLiteral("Write these 2 changes to %1?").arg(radioName))
        << prompts.listQuestions[0].question.toStdString();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Nothing was written: the writes were not confirmed."));
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Byte 1 of each received frame holds the command letter. No frame with 'W' there may arrive
    // after a No.
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_FALSE(f.raw.size() > 1 && f.raw[1] == 'W') << f.raw.toHex().toStdString();
    EXPECT_EQ(engine.SaveCount(), 0);
    // The engine's 'G' value is the call sign, and it still holds the downloaded one.
    EXPECT_EQ(engine.State().Value('G'), QByteArray("WQZX123"));
    EXPECT_EQ(callSign->text(), QStringLiteral("N0CALL"));

    // Yes writes them.
    prompts.yesNoAnswers.push_back(true);
    w.btUpload->click();
    ASSERT_EQ(prompts.listQuestions.size(), 2);
    EXPECT_EQ(prompts.listQuestions[1].lines, changes);
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio updated with 0 errors."));
    // The upload shows exactly one delay message.
    EXPECT_EQ(prompts.delayMessages.size(), 1);
    EXPECT_EQ(engine.State().Value('G'), QByteArray("N0CALL"));
    // The port is closed again when the upload ends.
    EXPECT_FALSE(w.Radio().IsOpen());

    // Nothing left to change: the question says so, and only the save goes.
    prompts.yesNoAnswers.push_back(true);
    engine.ClearFrames();
    w.btUpload->click();
    ASSERT_EQ(prompts.listQuestions.size(), 3);
    EXPECT_TRUE(prompts.listQuestions[2].lines.isEmpty()) << prompts.listQuestions[2].lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompts.listQuestions[2].text,
              QStringLiteral("%1 already holds this configuration; nothing needs writing.").arg(radioName));
    // The save command is the one write frame.
    const QByteArray save("W\x00\x02\x01z", 5);
    for (const sim::ReceivedFrame &f : engine.Frames())
        EXPECT_FALSE(f.raw.size() > 1 && f.raw[1] == 'W' && f.raw.mid(1, 5) != save) << f.raw.toHex().toStdString();
    // Two saves: one from the earlier Yes upload and one from this upload. The upload answered No
    // saved nothing.
    EXPECT_EQ(engine.SaveCount(), 2);
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio updated with 0 errors."));
}

TEST_F(WindowTransferTest, PressingDownloadAgainDuringADownloadChangesNothing)
{
    MainWindow &w = Start();
    SelectPort(w, 3);
    // The timer fires about 100 ms into the download and asks for a second download.
    QTimer::singleShot(100, [&] { w.Download1->trigger(); });
    w.btDownload->click();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
    int wakeUps = 0;
    for (const sim::ReceivedFrame &f : engine.Frames())
        wakeUps += f.raw.mid(1, 4) == QByteArray("Ma\x00\x01", 4);
    EXPECT_EQ(wakeUps, 1);
}

TEST_F(WindowTransferTest, AMissingPortIsOneBoxAndAStatusLineThatSaysNothingWasRead)
{
    MainWindow &w = Start();
    // COM 201 has no device behind it: only the whole list shows it.
    w.ShowAllPorts1->setChecked(true);
    SelectPort(w, 201);
    w.btDownload->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Cannot open COM201")))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Nothing was read: COM201 could not be opened."));
    // Nothing was read, so Upload stays disabled.
    EXPECT_FALSE(w.btUpload->isEnabled());
}

TEST_F(WindowTransferTest, ClosingDuringATransferAsksThenStopsAndClosesOnlyOnYes)
{
    const QString question = QStringLiteral("A transfer with the radio is running. Stop it and close the window?");
    // The No answer is tested first, then Yes, each against a new window and the same engine.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        MainWindow &w = Start();
        SelectPort(w, 3);
        prompts.messages.clear();
        prompts.yesNoAnswers = {yes};
        bool stopShown = false;
        // About 150 ms in, the timer records whether Stop is visible and then asks to close.
        QTimer::singleShot(150, [&] {
            stopShown = w.btStop->isVisible();
            w.close();
        });
        w.btDownload->click();
        EXPECT_TRUE(stopShown);
        // Whichever answer is given, the port is closed once the click returns.
        EXPECT_FALSE(w.Radio().IsOpen());
        ASSERT_FALSE(prompts.messages.isEmpty());
        EXPECT_EQ(prompts.messages.first().text, question);
        // No report box after a Yes: the window is on its way out.
        EXPECT_EQ(prompts.messages.size(), 1);
        // Events are processed so that any pending close has taken effect before visibility is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.isVisible(), !yes);
        // No frame may arrive in the 300 ms that follow: after Yes the transfer was stopped, and
        // after No it had already finished.
        const int frames = engine.Frames().size();
        QTest::qWait(300);
        EXPECT_EQ(engine.Frames().size(), frames);
        // Both the window and the frames are dropped so the next pass counts only its own.
        window.reset();
        engine.ClearFrames();
    }
}

TEST_F(WindowTransferTest, UploadMenuFollowsTheUploadButtonAndStopHidesAfterARun)
{
    MainWindow &w = Start();
    SelectPort(w, 3);
    EXPECT_FALSE(w.Upload1->isEnabled());
    EXPECT_FALSE(w.btStop->isVisible());
    w.btDownload->click();
    EXPECT_TRUE(w.btUpload->isEnabled());
    EXPECT_TRUE(w.Upload1->isEnabled());
    EXPECT_FALSE(w.btStop->isVisible());
    // Both upload options are checked by default.
    EXPECT_TRUE(w.cbBackupBeforeUpload->isChecked());
    EXPECT_TRUE(w.cbVerifyAfterUpload->isChecked());
}

TEST_F(WindowTransferTest, ADownloadOverChangesAsksBeforeThePortOpensAndLeavesTheWindowClean)
{
    // The folder lives across all three passes; `saved` is the path the Save answer writes to.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("mine.VexRadioConfig"));
    for (const SaveChoice answer : {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save}) {
        SCOPED_TRACE(static_cast<int>(answer));
        MainWindow &w = Start();
        SelectPort(w, 3);
        w.Form().CallSign.SetText(QStringLiteral("N0EDIT"));
        // The window keeps pointing at `prompts`. Assigning a new object clears the previous
        // pass's queued answers and records through that same pointer.
        prompts = ScriptedPrompts();
        prompts.saveAnswers = {answer};
        prompts.fileAnswers = {saved};
        w.btDownload->click();
        EXPECT_EQ(prompts.saveQuestions, QStringList{QStringLiteral("Save the changes to the configuration first?")});
        if (answer == SaveChoice::Cancel) {
            // Cancel must stop the download before the port opens, so the engine sees no frame at
            // all.
            EXPECT_TRUE(engine.Frames().isEmpty()) << "the port was opened";
            EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("N0EDIT"));
            EXPECT_TRUE(w.isWindowModified());
            continue;
        }
        // After Discard or Save, the download replaces the edit with the radio's call sign.
        EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("WQZX123"));
        EXPECT_FALSE(w.isWindowModified());
        // Even after Save, the window holds no document file once the download ends.
        EXPECT_TRUE(w.DocumentFile().isEmpty());
        EXPECT_EQ(QFile::exists(saved), answer == SaveChoice::Save);
        engine.ClearFrames();
    }
}
