// vexr-cli against a radio that answers only at another cable rate, and the
// causes of "no answer" each with its message and exit status.
#include "CliProcess.h"
#include "cli/ExitStatus.h"
#include "util/KnownFolders.h"

#include <QFileInfo>

// Every download writes to one fixed file in the work folder, so any case can check whether a
// configuration was saved.
class CliFindingTheRadio : public CliProcess {
protected:
    // `extra` follows --output, so cases add only --baud and the like.
    QStringList Download(const QStringList &extra = {}) const
    {
        return QStringList{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                           QStringLiteral("--output"), WorkFile(QStringLiteral("radio.VexRadioConfig"))}
               + extra;
    }
    // Checked after each failed run: a run that found no radio must leave no configuration.
    bool ConfigurationWritten() const { return QFile::exists(WorkFile(QStringLiteral("radio.VexRadioConfig"))); }
};

// The radio answers at 57600 only; the default run fails with kExitNoRadio and a hint naming both
// rates, and --baud auto finds the rate, reports it on stderr and saves the file.
TEST_F(CliFindingTheRadio, AnotherCableRateEndsWithAHintUnlessAuto)
{
    sim::RunnerOptions options;
    options.cableBaud = 57600;
    StartRadio(options);

    const Result fixed = Run(Download());
    EXPECT_EQ(fixed.exitCode, kExitNoRadio);
    EXPECT_TRUE(fixed.err.contains(QStringLiteral("No answer at 115200 baud; the radio answers at 57600 baud: use "
                                                  "--baud 57600 or --baud auto.\n")))
        << fixed.err.toStdString();
    EXPECT_FALSE(ConfigurationWritten());

    const Result automatic = Run(Download({QStringLiteral("--baud"), QStringLiteral("auto")}));
    EXPECT_EQ(automatic.exitCode, kExitOk) << automatic.err.toStdString();
    EXPECT_TRUE(automatic.err.contains(QStringLiteral("Radio found at 57600 baud.\n"))) << automatic.err.toStdString();
    EXPECT_EQ(automatic.out, QStringLiteral("Radio configuration downloaded with 0 errors.\n"));
    EXPECT_TRUE(ConfigurationWritten());
}

// At the default rate, auto finds the radio at once and prints no rate line.
TEST_F(CliFindingTheRadio, AutoAtTheRightRateSaysNothingAboutRates)
{
    StartRadio();
    const Result r = Run(Download({QStringLiteral("--baud"), QStringLiteral("auto")}));
    EXPECT_EQ(r.exitCode, kExitOk) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Radio found at")));
}

TEST_F(CliFindingTheRadio, EachCauseHasItsMessageAndStatus)
{
    // Both paths live in the settings folder; COM7 is looked up as ports/COM7 there, which the
    // link cases create.
    const QString settings = QDir(SettingsFolder()).filePath(QStringLiteral("Settings.ini"));
    const QString link = QDir(SettingsFolder()).filePath(QStringLiteral("ports/COM7"));
    struct Case {
        const char *name;
        std::function<void()> arrange;
        int status;
        // {device} is replaced with the runner's pty path, or with nothing when the case starts no
        // radio.
        QString message; // with {device} for the pty
    } cases[] = {
        {"wrong programming password",
         [&] {
             StartRadio();
             // Written after the radio starts, so the radio is reachable and only the password is
             // refused.
             WriteBytes(settings, "[OPTIONS]\r\nProgrammingPassword=11112222\r\n");
         },
         kExitNoRadio,
         QStringLiteral("Error: The radio refused the programming password; set [OPTIONS] ProgrammingPassword in "
                        "Settings.ini.\n")},
        {"garbage at every rate",
         [&] {
             sim::RunnerOptions options;
             options.cableBaud = 4800;
             // A radio at 4800 that garbles its replies, so bytes arrive but none can be read as a
             // reply.
             options.garble = true;
             StartRadio(options);
         },
         kExitNoRadio,
         QStringLiteral("Error: Bytes arrived but no reply could be read: check the baud rate or the cable.\n")},
        {"device pulled during the model name",
         [&] {
             // A Vanish fault on the exchange keyed "Rk", once; the message is found by
             // contains(), so it matches with or without the "Error: " prefix.
             engine.AddFault({sim::FaultKind::Vanish, QStringLiteral("Rk"), 1});
             StartRadio();
         },
         kExitDisconnected, QStringLiteral("COM7 ({device}) was disconnected during the transfer.\n")},
        {"device pulled during the wake-up",
         [&] {
             engine.AddFault({sim::FaultKind::Vanish, QStringLiteral("wake"), 1});
             StartRadio();
         },
         kExitDisconnected, QStringLiteral("Error: COM7 ({device}) was disconnected during the transfer.\n")},
        {"link to /dev/null",
         [&] {
             // The link cases start no radio, so runner stays null and {device} becomes empty.
             ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
         },
         kExitNoRadio, QStringLiteral("Error: Cannot open COM7: /dev/null is not a serial port.")},
        {"link loop",
         [&] {
             ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
             // A link to itself, so resolving COM7 never ends.
             ASSERT_TRUE(QFile::link(link, link));
         },
         kExitNoRadio, QStringLiteral("Error: Cannot open COM7: %1 is a loop of links.").arg(link)},
    };
    // Each case begins from nothing: the runner is stopped and dropped, faults, the settings file
    // and the link are removed, so no case leaks into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (runner)
            runner->Stop();
        runner.reset();
        engine.SetFaults({});
        QFile::remove(settings);
        QFile::remove(link);
        c.arrange();

        const Result r = Run(Download());
        EXPECT_EQ(r.exitCode, c.status) << r.err.toStdString();
        QString message = c.message;
        // The pty path is known only after arrange() has started a radio.
        message.replace(QStringLiteral("{device}"), runner ? runner->SlavePath() : QString());
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        EXPECT_FALSE(ConfigurationWritten());
    }
}
