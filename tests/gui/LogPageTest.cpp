/*
 * Exercises the main window's log page and the timed notice dialog. Lines logged to the window's
 * log model must appear in the log view once its page is shown. Save Log must ask for a file
 * through the fixture's prompts and write every line as Latin-1 with CR LF endings. The file-name
 * stamp must keep one fixed layout whatever the default locale. The notice tests run the dialog's
 * modal loop for real and sample its countdown label from a timer.
 */
#include "WindowFixture.h"
#include "app/core/LogFile.h"
#include "app/gui/LogView.h"
#include "app/gui/ShowDelay.h"
#include "util/Waits.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QRegularExpression>
#include <QTimer>

class LogPageTest : public WindowFixture {};

TEST_F(LogPageTest, TheViewFollowsTheModelThroughTrims)
{
    MainWindow &w = Start();
    for (int i = 0; i < 600; ++i)
        w.Log(QStringLiteral("line %1\r\nsecond %1").arg(i));
    // Showing the log page lets the hidden view catch up with the model before the counts are
    // compared.
    w.PageControl->setCurrentIndex(1);
    EXPECT_EQ(w.LogMemo->document()->blockCount(), w.LogBook().Lines().size());
    EXPECT_EQ(w.LogMemo->document()->firstBlock().text(), w.LogBook().Lines().first());
    EXPECT_EQ(w.LogMemo->document()->lastBlock().text(), QStringLiteral("second 599"));
    w.btClearLogClick();
    EXPECT_TRUE(w.LogBook().Lines().isEmpty());
    EXPECT_TRUE(w.LogMemo->toPlainText().isEmpty());
}

TEST_F(LogPageTest, SaveLogWritesEveryLineWithTheClosingLine)
{
    MainWindow &w = Start();
    w.Form().LastConfigurationFile = QStringLiteral("/some/folder/x.VexRadioConfig");
    w.Log(QStringLiteral("Send \r\n  0000  02 52 01 64 49 03 ") + QChar(0x00B7));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.log"));
    // The queued answer is what the fixture's file dialog returns, so no dialog waits for input.
    prompts.fileAnswers.emplace_back(file);
    w.btSaveLogToFileClick();

    ASSERT_EQ(prompts.fileRequests.size(), 1);
    const FileDialogRequest &req = prompts.fileRequests[0];
    EXPECT_EQ(req.title, QStringLiteral("Save Log to File"));
    EXPECT_EQ(req.defaultExtension, QStringLiteral(".log"));
    EXPECT_EQ(req.filter, QStringLiteral("Log File (*.log)|*.log|Text File (*.txt)|*.txt|All Files (*.*)|*.*"));
    // The initial folder is the folder of the last configuration file.
    EXPECT_EQ(req.initialFolder, QStringLiteral("/some/folder"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^VexR_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.log$"))
                    .match(req.fileName)
                    .hasMatch())
        << req.fileName.toStdString();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file ends with the closing line that names it. Its count of CR LF pairs equals the
    // model's line count, so the closing line is logged to the model too and every line is
    // written.
    EXPECT_TRUE(bytes.endsWith(QStringLiteral("> Logging written to %1\r\n").arg(file).toLatin1()));
    EXPECT_TRUE(bytes.contains("49 03 \xB7\r\n")) << "Latin-1 middle dot and CR LF";
    EXPECT_EQ(bytes.count("\r\n"), w.LogBook().Lines().size());
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Logging written to %1").arg(file));
}

TEST_F(LogPageTest, CancellingSaveLogWritesAndLogsNothing)
{
    MainWindow &w = Start();
    const QStringList before = w.LogBook().Lines();
    // A cancelled dialog (nullopt) must leave the log exactly as it was, with no closing line
    // added.
    prompts.fileAnswers.emplace_back(std::nullopt);
    w.btSaveLogToFileClick();
    EXPECT_EQ(w.LogBook().Lines(), before);
}

TEST(LogFileStamp, KeepsYearMonthDayAndTimeInEveryLocale)
{
    const QDateTime moment(QDate(2026, 12, 13), QTime(9, 26, 23));
    // Locales whose short dates spell the month or use dots and spaces.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::Japanese, QLocale::Japan)}) {
        // The default locale is saved before each change and put back after, so later tests run in
        // the locale they started with.
        const QLocale before;
        QLocale::setDefault(locale);
        EXPECT_EQ(LogFileStamp(moment), QStringLiteral("2026-12-13_09-26-23")) << locale.name().toStdString();
        QLocale::setDefault(before);
    }
}

TEST(TimedNotice, ClosesItselfAfterFiveSecondsAndNeverCountsPastFive)
{
    TfShowDelay notice;
    QStringList shown;
    QTimer sampler;
    // The sampler fires inside ShowModal's own event loop and records the countdown label about
    // every 50 ms.
    QObject::connect(&sampler, &QTimer::timeout, [&] { shown << notice.lTime2Go->text(); });
    sampler.start(50);
    const TimeStamp start = Now();
    notice.ShowModal(QStringLiteral("Radio updated.\r\nAll good."));
    const double took = SecondsSince(start);
    EXPECT_GT(took, 5.0);
    EXPECT_LT(took, 6.5);
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("VexRadio Programmer"));
    ASSERT_FALSE(shown.isEmpty());
    for (const QString &text : shown) {
        // The label's initial text is skipped. Every other sample must read "N / 5.0 seconds" with
        // N no more than 5.0.
        if (text == QStringLiteral("x.x seconds"))
            continue;
        ASSERT_TRUE(text.endsWith(QStringLiteral(" / 5.0 seconds"))) << text.toStdString();
        EXPECT_LE(text.section(QLatin1Char(' '), 0, 0).toDouble(), 5.0) << text.toStdString();
    }
}

TEST(TimedNotice, OkClosesAtOnce)
{
    TfShowDelay notice;
    // Giving the button as the timer's context drops the click if the button is destroyed first.
    // Clicking Okay returns Accepted well before the five seconds are up.
    QTimer::singleShot(200, notice.btOkay, [&] { notice.btOkay->click(); });
    const TimeStamp start = Now();
    EXPECT_EQ(notice.ShowModal(QStringLiteral("x")), QDialog::Accepted);
    EXPECT_LT(SecondsSince(start), 2.0);
}
