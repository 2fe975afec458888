/*
 * Exercises Console, which writes to an out and an err device and is told whether err is a
 * terminal, together with ProgressPrinter, which reports steps through it. Without a terminal each
 * new step becomes one line on err; on a terminal one bar is redrawn in place with \r and closed
 * with a newline before any other text. Screens holds in-memory buffers, so the tests can compare
 * exactly what each stream received.
 */
#include "cli/Console.h"
#include "cli/ProgressPrinter.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Two write-only buffers standing in for stdout and stderr, read back as text.
struct Screens {
    QBuffer out;
    QBuffer err;
    Screens()
    {
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
    }
    QString Out() const { return QString::fromLocal8Bit(out.data()); }
    QString Err() const { return QString::fromLocal8Bit(err.data()); }
};

} // namespace

TEST(Console, MessageLineBreaksBecomePlainLines)
{
    // CRLF, LFCR and a lone CR each become a single \n, and a CRLF pair repeated gives a blank
    // line rather than collapsing.
    EXPECT_EQ(PlainLines(QStringLiteral("a\r\nb\n\rc\rd\ne")), QStringLiteral("a\nb\nc\nd\ne"));
    EXPECT_EQ(PlainLines(QStringLiteral("a\r\n\r\nb")), QStringLiteral("a\n\nb"));

    Screens s;
    Console console(s.out, s.err, false);
    console.Out(QStringLiteral("Radio updated with 0 errors."));
    console.Err(QStringLiteral("Error reading line 3 of 'x'\r\n  bad\n\rRest of file skipped!"));
    // Out adds the newline the message lacks.
    EXPECT_EQ(s.Out(), QStringLiteral("Radio updated with 0 errors.\n"));
    EXPECT_EQ(s.Err(), QStringLiteral("Error reading line 3 of 'x'\n  bad\nRest of file skipped!\n"));
}

TEST(ProgressPrinter, WithoutATerminalEachStepIsOneLineNamingTheActivity)
{
    Screens s;
    Console console(s.out, s.err, false);
    ProgressPrinter progress(console);
    // Step 0 prints nothing; the activity is trimmed; a repeated step is skipped; an empty
    // activity keeps the earlier one; 0 of 0 prints nothing; the step is padded to the width of
    // the total, as in " 1/12".
    progress.Update(0, 12);
    progress.SetActivity(QStringLiteral(" Tavo_GetFEC "));
    progress.Update(1, 12);
    progress.Update(1, 12); // repeated: nothing new
    progress.SetActivity(QString());
    progress.Update(2, 12);
    progress.SetActivity(QStringLiteral("SET: Tavo_SaveSettings"));
    progress.Update(12, 12);
    progress.Update(0, 0);
    EXPECT_EQ(s.Err(), QStringLiteral("Step  1/12: Tavo_GetFEC\n"
                                      "Step  2/12: Tavo_GetFEC\n"
                                      "Step 12/12: SET: Tavo_SaveSettings\n"));
    EXPECT_TRUE(s.Out().isEmpty());
}

TEST(ProgressPrinter, OnATerminalOneBarIsRedrawnAndEndedBeforeOtherText)
{
    Screens s;
    Console console(s.out, s.err, true);
    ProgressPrinter progress(console);
    progress.SetActivity(QStringLiteral("Tavo_GetChannels"));
    progress.Update(0, 3);
    progress.Update(3, 3);
    // The warning first closes the bar with a newline.
    console.Err(QStringLiteral("Warning!"));
    progress.SetActivity(QStringLiteral("x"));
    progress.Update(1, 3);
    // The first 0 of 0 ends the bar with a newline; the second finds no bar and writes nothing.
    progress.Update(0, 0);
    progress.Update(0, 0);
    const QString bar0 = QStringLiteral("[------------------------------] 0/3 Tavo_GetChannels");
    const QString bar3 = QStringLiteral("[##############################] 3/3 Tavo_GetChannels");
    // 1 of 3 fills 10 of the 30 cells.
    const QString bar1 = QStringLiteral("[##########--------------------] 1/3 x");
    EXPECT_EQ(s.Err(), QLatin1Char('\r') + bar0 + QLatin1Char('\r') + bar3 + QStringLiteral("\nWarning!\n\r") + bar1
                           + QLatin1Char('\n'));
}

TEST(Console, AShorterBarWipesTheRestOfTheLongerOne)
{
    Screens s;
    Console console(s.out, s.err, true);
    console.DrawBar(QStringLiteral("abcdef"));
    console.DrawBar(QStringLiteral("xy"));
    console.Out(QStringLiteral("done"));
    // "xy" is followed by four spaces to cover the six characters of "abcdef", and Out closes the
    // bar on err before writing.
    EXPECT_EQ(s.Err(), QStringLiteral("\rabcdef\rxy    \n"));
    EXPECT_EQ(s.Out(), QStringLiteral("done\n"));

    Screens plain;
    Console noTerminal(plain.out, plain.err, false);
    noTerminal.DrawBar(QStringLiteral("abc"));
    noTerminal.EndBar();
    // Without a terminal, neither drawing nor ending a bar writes anything.
    EXPECT_TRUE(plain.Err().isEmpty());
}
