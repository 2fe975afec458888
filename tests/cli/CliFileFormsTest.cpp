// Configuration files as vexr-cli reads them: the same way as the window,
// with what a file may be (cut short, UTF-16, settings only) named on stderr
// and the exit statuses of old.
#include "CliProcess.h"

namespace {
// Every setting an upload writes, in the forms stored files carry.
const QByteArray kSettings = "MODE=0\r\nCHANNEL=3 (base)\r\nPROTOCOL=1\r\nFEC=\r\nOUTPOWER=2\r\nLINKRATE=9600\r\n"
                             "UART=9600\r\nCALLSIGN=WQZX123\r\nCALLSIGNINT=15 minutes\r\nLOWVWARN=11.5 V\r\n"
                             "TXVDISABLE=\r\n";
// Channels 0 to 3, so the current channel 3 is one of them.
const QByteArray kChannels = "1, 461.025, 461.025, 12.5\r\n2, 461.05, 461.05, 12.5\r\n3, 461.1, 461.1, 12.5\r\n"
                             "4, 461.15, 461.15, 12.5";
} // namespace

TEST_F(CliProcess, AFileCutShortIsReadWithAWarningAndTheSameExitStatus)
{
    const QString whole = WorkFile(QStringLiteral("whole.VexRadioConfig"));
    const QString cut = WorkFile(QStringLiteral("cut.VexRadioConfig"));
    WriteBytes(whole, kSettings + kChannels + "\r\n");
    WriteBytes(cut, kSettings + kChannels);

    const Result wholeRun = Run({QStringLiteral("verify"), whole});
    EXPECT_EQ(wholeRun.exitCode, 0) << wholeRun.err.toStdString();
    EXPECT_FALSE(wholeRun.err.contains(QStringLiteral("Warning"))) << wholeRun.err.toStdString();

    const Result cutRun = Run({QStringLiteral("verify"), cut});
    EXPECT_EQ(cutRun.exitCode, 0);
    EXPECT_EQ(cutRun.out, wholeRun.out);
    EXPECT_EQ(cutRun.err, QStringLiteral("Warning: %1 may be cut short: its last line, line 15, has no line end. Check "
                                         "that the file is whole.\n")
                                  .arg(QDir::toNativeSeparators(cut))
                              + wholeRun.err);
}

TEST_F(CliProcess, AUtf16FileIsNamedAsSuch)
{
    const QString file = WorkFile(QStringLiteral("wide.VexRadioConfig"));
    QByteArray bytes("\xFF\xFE", 2);
    for (const char c : kSettings)
        bytes += QByteArray(1, c) + QByteArray(1, '\0');
    WriteBytes(file, bytes);
    for (const QString &command : {QStringLiteral("verify"), QStringLiteral("export-csv")}) {
        const Result r = Run({command, file});
        EXPECT_EQ(r.exitCode, 2) << command.toStdString();
        EXPECT_EQ(r.err, QStringLiteral("Error: %1 is UTF-16; save it as UTF-8 or Latin-1\n").arg(QDir::toNativeSeparators(file)))
            << command.toStdString();
    }
}

// A file without channel lines leaves the radio's table as it is: its
// current channel is kept as written when that table has the channel, and
// refused before anything is written when it has not.
TEST_F(CliProcess, ASettingsOnlyFileKeepsItsCurrentChannelWhenTheRadiosTableHasIt)
{
    sim::RadioState state = CleanState();
    state.SetValue('x', "9.0");
    engine.SetState(state);
    StartRadio();
    const QByteArray table = engine.State().Value('r');
    const QString file = WorkFile(QStringLiteral("settings.VexRadioConfig"));
    WriteBytes(file, kSettings);

    const Result kept = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7")});
    ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_FALSE(kept.err.contains(QStringLiteral("was higher than the last channel"))) << kept.err.toStdString();
    sim::RadioState radio = engine.State();
    EXPECT_EQ(radio.Value('g'), QByteArray(1, 3));
    EXPECT_EQ(radio.Value('r'), table);
    // The empty values went as the documented defaults.
    EXPECT_EQ(radio.Value('x'), QByteArray("10.5"));
    EXPECT_EQ(radio.Value('I'), QByteArray(1, 0));

    QByteArray beyond = kSettings;
    beyond.replace("CHANNEL=3 (base)", "CHANNEL=9");
    WriteBytes(file, beyond);
    const int saves = engine.SaveCount();
    const Result refused = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Current channel 9 is not a channel of the radio's table, which "
                                                    "holds 6 channels")))
        << refused.err.toStdString();
    EXPECT_EQ(engine.State().Value('g'), QByteArray(1, 3));
    EXPECT_EQ(engine.SaveCount(), saves);
}
