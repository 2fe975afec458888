// Radio > Check Link Against...: the window's radio against a file, as the
// transmitter unless the user says it receives.
#include "WindowFixture.h"

#include <QAction>
#include <QTemporaryDir>

namespace {
// A base on a split pair, and a rover that hears it on its own channel 1.
const QByteArray kBase = "SN=TR35U2307A0042\r\nMODE=1 - Tx Only\r\nCHANNEL=2\r\nPROTOCOL=6 - Trimtalk II\r\nFEC=Y\r\n"
                         "LINKRATE=9600 baud\r\nCALLSIGN=WQZX123\r\n1, 461.025000, 461.025000, 12.5\r\n"
                         "2, 461.050000, 461.050000, 12.5\r\n3, 464.500000, 469.500000, 12.5\r\n";
// Two things set the rover apart from the base: it has no SN or CALLSIGN line, and its mode is Rx
// Only. Its row 2 is the base's row 3 with the TX and RX frequencies swapped.
const QByteArray kRover = "MODE=2 - Rx Only\r\nCHANNEL=1\r\nPROTOCOL=6 - Trimtalk II\r\nFEC=Y\r\nLINKRATE=9600 baud\r\n"
                          "1, 461.025000, 461.025000, 12.5\r\n2, 469.500000, 464.500000, 12.5\r\n";
} // namespace

// Each test writes its files into its own temporary folder `dir`. `Write` returns the full path so
// the path can be queued as a file dialog's answer.
class WindowLinkCheckTest : public WindowFixture {
protected:
    // The check uses EXPECT_TRUE because gtest's ASSERT_ macros can only be used in functions that
    // return void.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        // `file` closes when it goes out of scope, so the bytes are on disk by the time the caller
        // hands the path to a dialog.
        QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The window showing the base, as File > Open leaves it.
    MainWindow &StartWithBase()
    {
        MainWindow &w = Start();
        // The path must be queued before the trigger, because the Open dialog takes its answer
        // from `prompts.fileAnswers`.
        prompts.fileAnswers.emplace_back(Write(QStringLiteral("base.VexRadioConfig"), kBase));
        w.Open1->trigger();
        // Any message here would mean kBase itself failed to load, and every check after it would
        // start from the wrong window.
        EXPECT_TRUE(prompts.messages.isEmpty());
        return w;
    }

    QTemporaryDir dir;
};

TEST_F(WindowLinkCheckTest, TheWindowsRadioTransmitsUnlessTheUserSaysItReceives)
{
    // `row` is the index picked in the role dialog. Row 0 makes the window's radio the transmitter
    // and row 1 makes it the receiver, as the expected texts show.
    struct Case {
        std::optional<int> row; // the role chosen
        MessageKind kind;
        QString text;
    };
    const QList<Case> cases = {
        {0, MessageKind::Information,
         QStringLiteral("These radios can hear each other.\r\n\r\n"
                        "Transmits: the window's radio\r\nReceives: rover.VexRadioConfig")},
        // The rover sends nothing and has no call sign; the split pair
        // still matches the other way round.
        {1, MessageKind::Warning,
         QStringLiteral("These radios may not hear each other.\r\n\r\n"
                        "Transmits: rover.VexRadioConfig\r\nReceives: the window's radio\r\n\r\n"
                        "Each line: the setting, the transmitter's value vs the receiver's value.\r\n"
                        "MODE: 2 - Rx Only vs 1 - Tx Only\r\n"
                        "CALLSIGN: (none) vs WQZX123")},
    };
    MainWindow &w = StartWithBase();
    const QString rover = Write(QStringLiteral("rover.VexRadioConfig"), kRover);
    for (const Case &c : cases) {
        // Messages and row requests are cleared on each pass so the size checks count only this
        // pass. fileRequests is not cleared, so the check below reads `last()`.
        prompts.messages.clear();
        prompts.rowRequests.clear();
        prompts.fileAnswers.emplace_back(rover);
        prompts.rowAnswers.emplace_back(c.row);
        w.CheckLink1->trigger();

        // The file dialog's title identifies which command asked for the file.
        EXPECT_EQ(prompts.fileRequests.last().title, QStringLiteral("Check Link Against"));
        ASSERT_EQ(prompts.rowRequests.size(), 1);
        const RowChoiceRequest &role = prompts.rowRequests.first();
        // The headings give only the file's name, not the path written under `dir`.
        EXPECT_EQ(role.headings, QStringList({QStringLiteral("The window's radio"), QStringLiteral("rover.VexRadioConfig")}));
        // The first row, which the dialog starts on, is "transmits".
        EXPECT_EQ(role.rows.first(), QStringList({QStringLiteral("Transmits"), QStringLiteral("Receives")}));
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages.first().kind, c.kind);
        // The texts are compared as std::string so that a failure prints both multi-line texts in
        // full.
        EXPECT_EQ(prompts.messages.first().text.toStdString(), c.text.toStdString());
    }
    // The file is only read: the window still shows the base as its document.
    EXPECT_EQ(QFileInfo(w.DocumentFile()).fileName(), QStringLiteral("base.VexRadioConfig"));
    // Both values come from kBase (CHANNEL=2, MODE=1), not from the rover's CHANNEL=1 and MODE=2.
    // So the check did not load the rover into the form.
    EXPECT_EQ(w.Form().CurrentChannel.Text(), QStringLiteral("2"));
    EXPECT_EQ(w.Form().RadioMode.Index(), 1);
}

TEST_F(WindowLinkCheckTest, AFileThatCannotBeReadSaysWhyAndNothingIsAsked)
{
    MainWindow &w = StartWithBase();
    const QString bad = Write(QStringLiteral("bad.VexRadioConfig"), "1, 461.025, 461.025, 12.5\r\n1, abc\r\n");
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.VexRadioConfig")), QStringLiteral("Cannot open file")},
        {bad, QStringLiteral("Error reading line 2 of '%1'").arg(bad)},
    };
    for (const auto &c : cases) {
        prompts.messages.clear();
        prompts.fileAnswers.emplace_back(c.path);
        w.CheckLink1->trigger();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages.first().kind, MessageKind::Error);
        EXPECT_TRUE(prompts.messages.first().text.contains(c.says)) << prompts.messages.first().text.toStdString();
        // rowRequests is never cleared in this test, so it staying empty across both cases shows
        // the role is never asked about once the file fails.
        EXPECT_TRUE(prompts.rowRequests.isEmpty());
    }

    // Cancelled at the file, then at the role: nothing is said.
    prompts.messages.clear();
    // No file answer is queued, so the file dialog is answered as cancelled.
    w.CheckLink1->trigger();
    prompts.fileAnswers.emplace_back(Write(QStringLiteral("rover.VexRadioConfig"), kRover));
    // This time a file is given but no row answer is queued. The role dialog is asked once and
    // cancelled, and no message follows.
    w.CheckLink1->trigger();
    EXPECT_EQ(prompts.rowRequests.size(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(WindowLinkCheckTest, AValueTheWindowCannotReadIsNamedInsteadOfChecked)
{
    MainWindow &w = StartWithBase();
    // "two" is text, not a channel number, so the window's own value is the one that cannot be
    // read.
    w.Form().CurrentChannel.SetText(QStringLiteral("two"));
    prompts.fileAnswers.emplace_back(Write(QStringLiteral("rover.VexRadioConfig"), kRover));
    prompts.rowAnswers.emplace_back(0);
    w.CheckLink1->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.first().kind, MessageKind::Error);
    const QString text = prompts.messages.first().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nothing was checked. Correct these values first:\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Current channel \"two\" cannot be sent to the radio"))) << text.toStdString();
}
