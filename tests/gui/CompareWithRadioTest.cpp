// Radio > Compare with Radio, as a user drives it against the simulated
// radio: what the table shows, what taking a value does to the window, and
// that the radio, the files and the window are left alone.
#include "WindowWithRadioFixture.h"
#include "app/core/RadioComparison.h"
#include "app/gui/CompareDialog.h"
#include "sim/Faults.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
// A call sign given to the window that differs from the radio's "WQZX123", so a CALLSIGN row
// appears in the comparison.
const QString kInWindow = QStringLiteral("N0EDIT");

// Every file under folder and its subfolders, hidden ones included, sorted so that two snapshots
// compare equal regardless of directory order.
QStringList FilesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Cell texts row by row. Every cell must hold an item, because item() is dereferenced without a
// check.
QList<QStringList> TableRows(const CompareDialog &dialog)
{
    QList<QStringList> rows;
    const QTableWidget &table = *dialog.Table();
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells << table.item(row, column)->text();
        rows << cells;
    }
    return rows;
}

// Clears first so that exactly the given rows end up selected. Selecting column 0 with the Rows
// flag takes the whole row.
void SelectRows(const CompareDialog &dialog, const QList<int> &rows)
{
    QTableWidget &table = *dialog.Table();
    table.clearSelection();
    for (const int row : rows)
        table.selectionModel()->select(table.model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
} // namespace

class CompareWithRadioTest : public WindowWithRadioFixture {
protected:
    // The window showing what the radio holds, as after Download.
    MainWindow &Downloaded()
    {
        MainWindow &w = Start();
        SelectPort(w, kRadioCom);
        w.btDownload->click();
        EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
        EXPECT_FALSE(w.isWindowModified());
        // Clearing the prompts and the engine's frame log here means later checks see only what
        // the comparison itself did.
        prompts.messages.clear();
        engine.ClearFrames();
        return w;
    }

    CompareDialog *Dialog() { return window->findChild<CompareDialog *>(); }

    // A frame counts as a write when its second byte is 'W'. The size check keeps one-byte frames
    // out.
    int WriteFrames() const
    {
        int writes = 0;
        for (const sim::ReceivedFrame &f : engine.Frames())
            writes += f.raw.size() > 1 && f.raw.at(1) == 'W';
        return writes;
    }

    void ChangeRadio(char letter, const QByteArray &value)
    {
        // Copy, change, put back: the simulated radio now holds a value the window's download
        // never saw.
        sim::RadioState state = engine.State();
        state.SetValue(letter, value);
        engine.SetState(state);
    }

    QLineEdit *CallSignEdit()
    {
        // Found by its tooltip prefix; returns null when no such edit exists.
        for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
            if (e->toolTip().startsWith(QStringLiteral("Enter your FCC Call Sign")))
                return e;
        }
        return nullptr;
    }
};

TEST_F(CompareWithRadioTest, TheSameConfigurationIsSaidPlainlyAndNothingIsWritten)
{
    MainWindow &w = Downloaded();
    const QStringList files = FilesUnder(home.Path());
    // An unchanged window gives one information message and no dialog. The radio is read but
    // neither written nor saved, no file under home changes, and the port is closed again.
    w.CompareWithRadio1->trigger();

    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("The window and the radio hold the same configuration."));
    EXPECT_EQ(w.StatusText->text(), RadioComparison::SameConfigurationText());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(engine.Frames().isEmpty()) << "the radio was not read";
    EXPECT_EQ(WriteFrames(), 0);
    EXPECT_EQ(engine.SaveCount(), 0);
    EXPECT_EQ(FilesUnder(home.Path()), files);
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_FALSE(w.Radio().IsOpen());
}

TEST_F(CompareWithRadioTest, ASettingAndAChannelChangedInTheWindowAreTheRowsAndTheWindowKeepsThem)
{
    MainWindow &w = Downloaded();
    w.Form().CallSign.SetText(kInWindow);
    // The channel change goes through History so that it is recorded as an edit. Grid row 2 shows
    // up below as CH 001 TX.
    w.History().Record(QStringLiteral("Typing"),
                       [&w] { w.Form().Grid.SetCell(2, ChannelGridModel::kTxColumn, QStringLiteral("462.5")); });
    const QStringList files = FilesUnder(home.Path());
    bool progressSeen = false;
    // The comparison runs inside trigger(). A 5 ms timer samples the progress bar meanwhile, and
    // progressSeen stays true once the bar was visible at any sample.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { progressSeen = progressSeen || w.Progress->isVisible(); });
    poll.start(5);

    w.CompareWithRadio1->trigger();
    EXPECT_TRUE(progressSeen);
    CompareDialog *dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Each row is the field, the window's value and the radio's value. The window's "462.5" is
    // compared as "462.500000".
    EXPECT_EQ(TableRows(*dialog),
              (QList<QStringList>{{QStringLiteral("CALLSIGN"), kInWindow, QStringLiteral("WQZX123")},
                                  {QStringLiteral("CH 001 TX"), QStringLiteral("462.500000"),
                                   QStringLiteral("461.050000")}}));
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("The window and the radio on COM3 differ in 2 fields."));
    EXPECT_TRUE(dialog->Summary()->text().contains(QStringLiteral("TR35U2307A0042")));
    // Nothing selected, nothing to take.
    EXPECT_FALSE(dialog->UseRadioValueButton()->isEnabled());

    // The window still shows its own values; the radio and the files are
    // as they were.
    EXPECT_EQ(w.Form().CallSign.Text(), kInWindow);
    EXPECT_EQ(w.Form().Grid.Cell(2, ChannelGridModel::kTxColumn), QStringLiteral("462.5"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(WriteFrames(), 0);
    EXPECT_EQ(engine.SaveCount(), 0);
    EXPECT_EQ(FilesUnder(home.Path()), files);
}

TEST_F(CompareWithRadioTest, TakingTheRadiosValuesIsAnEditThatUndoTakesBack)
{
    MainWindow &w = Downloaded();
    ChangeRadio('G', "K1NEW");
    // The size of one encoded record is taken from a freshly built one. The record at offset
    // recordSize in the radio's 'r' value is replaced, so CH 001 TX now differs.
    const int recordSize = static_cast<int>(sim::RadioState::ChannelRecord(0, 0, 0).size());
    ChangeRadio('r', engine.State().Value('r').replace(recordSize, recordSize,
                                                       sim::RadioState::ChannelRecord(462000000, 461050000, 1)));
    w.CompareWithRadio1->trigger();
    CompareDialog *dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(TableRows(*dialog),
              (QList<QStringList>{{QStringLiteral("CALLSIGN"), QStringLiteral("WQZX123"), QStringLiteral("K1NEW")},
                                  {QStringLiteral("CH 001 TX"), QStringLiteral("461.050000"),
                                   QStringLiteral("462.000000")}}));
    // Opening the comparison alone does not mark the window modified.
    EXPECT_FALSE(w.isWindowModified());

    // Taking row 0 sets the call sign in both the form and its edit and marks the window modified.
    // It also drops the taken row, leaving the channel as the single row.
    SelectRows(*dialog, {0});
    ASSERT_TRUE(dialog->UseRadioValueButton()->isEnabled());
    dialog->UseRadioValueButton()->click();
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("K1NEW"));
    ASSERT_NE(CallSignEdit(), nullptr);
    EXPECT_EQ(CallSignEdit()->text(), QStringLiteral("K1NEW"));
    EXPECT_TRUE(w.isWindowModified());
    ASSERT_EQ(TableRows(*dialog).size(), 1);
    EXPECT_EQ(TableRows(*dialog).first().first(), QStringLiteral("CH 001 TX"));

    // With the call-sign row gone, the channel row is now row 0. Taking it shows "462.000,000" in
    // the grid's display format and empties the table.
    SelectRows(*dialog, {0});
    dialog->UseRadioValueButton()->click();
    EXPECT_EQ(w.Form().Grid.Cell(2, ChannelGridModel::kTxColumn), QStringLiteral("462.000,000"));
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo Use Radio's Value"));
    EXPECT_EQ(dialog->Table()->rowCount(), 0);
    EXPECT_TRUE(dialog->Summary()->text().startsWith(RadioComparison::SameConfigurationText()));
    EXPECT_FALSE(dialog->UseRadioValueButton()->isEnabled());
    dialog->reject();

    // Each take is its own undo step, undone newest first: the channel, then the call sign. With
    // both undone the window is unmodified again, as it was after the download.
    w.Undo1->trigger();
    EXPECT_EQ(w.Form().Grid.Cell(2, ChannelGridModel::kTxColumn), QStringLiteral("461.050,000"));
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("K1NEW"));
    w.Undo1->trigger();
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("WQZX123"));
    EXPECT_EQ(CallSignEdit()->text(), QStringLiteral("WQZX123"));
    EXPECT_FALSE(w.isWindowModified());
    w.Redo1->trigger();
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("K1NEW"));
    EXPECT_TRUE(w.isWindowModified());
    // Taking values changes the window, and no frame wrote to the radio.
    EXPECT_EQ(WriteFrames(), 0);
}

// The window's bridge is read from the radio even where the radio's mode
// would not have it read, so only what really differs shows; a password is
// compared but never shown or taken.
TEST_F(CompareWithRadioTest, APasswordCannotBeTakenAndTheButtonSaysWhy)
{
    // The radio's 'i' value is 4 at download time, so the window comes up with the bridge on.
    // Afterwards the radio gets 0, so MODE differs as 4 against 0.
    ChangeRadio('i', QByteArray(1, char(4)));
    MainWindow &w = Downloaded();
    ASSERT_TRUE(w.Form().NetworkBridgeEnabled.Value());
    ChangeRadio('i', QByteArray(1, char(0)));
    // A changed password produces a NETPASSWORD row with both sides shown as "(hidden)".
    w.Form().Password.SetText(QStringLiteral("other"));
    w.CompareWithRadio1->trigger();
    CompareDialog *dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(TableRows(*dialog),
              (QList<QStringList>{{QStringLiteral("MODE"), QStringLiteral("4 - Network Bridge / Repeater"),
                                   QStringLiteral("0 - Transceiver (Tx & Rx)")},
                                  {QStringLiteral("NETPASSWORD"), QStringLiteral("(hidden)"),
                                   QStringLiteral("(hidden)")}}));
    const QString why = QStringLiteral("Passwords are never shown");
    EXPECT_TRUE(dialog->Table()->item(1, 2)->toolTip().startsWith(why));

    // With only the password row selected, the button stays off and its tooltip gives the reason.
    SelectRows(*dialog, {1});
    EXPECT_FALSE(dialog->UseRadioValueButton()->isEnabled());
    EXPECT_TRUE(dialog->UseRadioValueButton()->toolTip().contains(why)) << dialog->UseRadioValueButton()->toolTip().toStdString();

    // With the mode row in the selection, the button works. It takes the mode (index 0) and leaves
    // the password as the window had it.
    SelectRows(*dialog, {0, 1});
    EXPECT_TRUE(dialog->UseRadioValueButton()->isEnabled());
    dialog->UseRadioValueButton()->click();
    EXPECT_EQ(w.Form().RadioMode.Index(), 0);
    EXPECT_EQ(w.Form().Password.Text(), QStringLiteral("other"));
}

TEST_F(CompareWithRadioTest, AReadThatDidNotCompleteShowsItsEndingAndNoComparison)
{
    struct Case {
        const char *name;
        const char *fault; // empty: the user presses Stop
        MessageKind box;
        QString status;    // its start
    };
    const Case cases[] = {
        {"stopped", "", MessageKind::Information, QStringLiteral("Download stopped after ")},
        {"no radio", "no-reply", MessageKind::Error, QStringLiteral("Nothing was read: no radio answered on COM3.")},
        {"a value read wrong", "wrong-letter:Rd", MessageKind::Information,
         QStringLiteral("Nothing was compared: the radio was read with 1 errors.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow &w = Downloaded();
        w.Form().CallSign.SetText(kInWindow);
        // An empty fault string means no fault; instead, a timer presses Stop 150 ms into the
        // read.
        if (*c.fault != '\0') {
            sim::FaultSpec fault;
            QString error;
            ASSERT_TRUE(sim::FaultSpec::Parse(QString::fromLatin1(c.fault), fault, &error)) << error.toStdString();
            engine.SetFaults({fault});
        } else {
            QTimer::singleShot(150, &w, [&w] { w.btStop->click(); });
        }
        w.CompareWithRadio1->trigger();

        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].kind, c.box);
        EXPECT_TRUE(w.StatusText->text().startsWith(c.status)) << w.StatusText->text().toStdString();
        EXPECT_EQ(w.Form().CallSign.Text(), kInWindow);
        EXPECT_EQ(WriteFrames(), 0);
        EXPECT_FALSE(w.Radio().IsOpen());
        // Drops this case's window and faults so the next case's Downloaded() starts without them.
        window.reset();
        engine.SetFaults({});
    }
}

TEST_F(CompareWithRadioTest, AComparisonAskedForDuringADownloadIsRefused)
{
    MainWindow &w = Start();
    SelectPort(w, kRadioCom);
    // The comparison is triggered 100 ms into the download. The download still finishes normally,
    // and the comparison leaves neither a dialog nor a message.
    QTimer::singleShot(100, &w, [&w] { w.CompareWithRadio1->trigger(); });
    w.btDownload->click();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Counts frames whose bytes 1 to 4 match this sequence. A count of one shows that the refused
    // comparison added no second such frame to the download's.
    int wakeUps = 0;
    for (const sim::ReceivedFrame &f : engine.Frames())
        wakeUps += f.raw.mid(1, 4) == QByteArray("Ma\x00\x01", 4);
    EXPECT_EQ(wakeUps, 1);
}
