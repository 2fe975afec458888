// vexr-programmer's command line: --help and --version answer on the
// terminal and end, without a display; anything else is a usage error.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with no display at all, so a window it tried to open
// would fail instead of waiting for a person.
Finished Programmer(const QStringList &arguments, const QString &platform = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VEXR_PROGRAMMER), arguments);
    Finished run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
} // namespace

TEST(ProgramOptions, HelpAndVersionPrintAndEnd)
{
    for (const char *option : {"--help", "-h"}) {
        const Finished run = Programmer({QString::fromLatin1(option)});
        EXPECT_EQ(run.status, 0) << option << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Usage: "))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("--version")));
        EXPECT_TRUE(run.out.contains(QStringLiteral("-platform")));
    }
    const Finished version = Programmer({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("vexr-programmer %1\n").arg(QStringLiteral(VEXR_VERSION)));
    // Qt's own options before the question change nothing.
    const Finished withQtOption = Programmer({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")});
    EXPECT_EQ(withQtOption.status, 0);
    EXPECT_TRUE(withQtOption.out.contains(QStringLiteral("Usage: ")));
}

TEST(ProgramOptions, AnythingElseIsAUsageError)
{
    for (const char *argument : {"--bogus", "crew.VexRadioConfig"}) {
        const Finished run = Programmer({QString::fromLatin1(argument)}, QStringLiteral("offscreen"));
        EXPECT_EQ(run.status, 2) << argument;
        EXPECT_TRUE(run.err.contains(QStringLiteral("Try 'vexr-programmer --help'."))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
