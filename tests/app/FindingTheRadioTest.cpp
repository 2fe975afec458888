// The wake-up that finds a silent radio at another cable rate, and the
// messages that name why a radio did not answer.
#include "SimulatedRadio.h"
#include "app/core/BaudScan.h"

#include <QRegularExpression>

class FindingTheRadioTest : public SimulatedRadio {
protected:
    // Starts the simulated radio listening at cableBaud rather than the form's rate. As the cases
    // below show, garble makes bytes arrive from which no reply can be read.
    void StartRadioAt(int cableBaud, bool garble = false)
    {
        sim::RunnerOptions options;
        options.cableBaud = cableBaud;
        options.garble = garble;
        StartRadio(options);
    }

    // The seconds the log says the scan took; -1 when no scan ran.
    double ScanSeconds() const
    {
        // The pattern is anchored, so only the scan's own summary line matches. Being static, it
        // is built once for all calls.
        static const QRegularExpression took(QStringLiteral("^> Cable rate search took ([0-9.]+) s\\.$"));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = took.match(line);
            if (m.hasMatch())
                return m.captured(1).toDouble();
        }
        // A duration cannot be -1, so tests read a negative value as no scan having run.
        return -1;
    }
};

TEST(OtherCableRates, TheLikeliestComeFirstAndTheChosenRateIsLeftOut)
{
    // The chosen rate drops out and the rest keep the fixed order 115200, 9600, 57600, 38400,
    // 19200.
    EXPECT_EQ(OtherCableRates(9600), (QList<qint32>{115200, 57600, 38400, 19200}));
    EXPECT_EQ(OtherCableRates(115200), (QList<qint32>{9600, 57600, 38400, 19200}));
    // A rate outside the list (no selection opens at 9600, a stray setting)
    // leaves all five to try.
    EXPECT_EQ(OtherCableRates(4800).size(), 5);
}

TEST_F(FindingTheRadioTest, ARadioAtEachCableRateIsFoundAndUsedAfterYes)
{
    // The chosen rate is never the radio's: 115200 when the radio is at 9600, and 9600 otherwise,
    // so each pass has to scan.
    for (const int rate : {115200, 9600, 57600, 38400, 19200}) {
        const char *chosen = rate == 9600 ? "115200" : "9600";
        SCOPED_TRACE(rate);
        // Each pass gets a fresh rig, and lines and messages are cleared as well, so every check
        // sees only this pass.
        TearDown();
        lines.clear();
        prompts.messages.clear();
        SetUp();
        SelectBaud(chosen);
        StartRadioAt(rate);
        // Answers the 'Use N baud?' question with yes.
        prompts.yesNoAnswers.push_back(true);

        const RunOutcome found = Download();
        EXPECT_EQ(Count(found), 0);
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("The radio answers at %1 baud, not %2. Use %1 baud?")
                                                  .arg(rate)
                                                  .arg(QString::fromLatin1(chosen))});
        EXPECT_EQ(form.Baud.Text(), QString::number(rate));
        EXPECT_TRUE(found.radioAnswered);
        EXPECT_EQ(found.answeringBaud, rate);
        EXPECT_TRUE(form.UploadEnabled.Value()); // the download read the radio
        // Every rate tried before the one that answered shows in the log.
        for (const qint32 tried : OtherCableRates(QString::fromLatin1(chosen).toInt())) {
            EXPECT_GE(LogIndex(QStringLiteral(" Wakeup at %1 baud: %2").arg(tried).arg(tried == rate ? "OK" : "FAIL")),
                      0);
            if (tried == rate)
                break;
        }
        const double seconds = ScanSeconds();
        EXPECT_GT(seconds, 0.0);
        // The scan reports a positive time within its budget.
        EXPECT_LE(seconds, kBaudScanBudget);
    }
}

TEST_F(FindingTheRadioTest, NoEndsTheRunWithTheChosenRateKept)
{
    SelectBaud("115200");
    StartRadioAt(38400);
    // Answering no fails the run with a second box, the form keeps 115200 and the port is closed.
    prompts.yesNoAnswers.push_back(false);

    const RunOutcome declined = Download();
    EXPECT_EQ(Count(declined), 1);
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("The radio answers at 38400 baud, not 115200. Use 38400 baud?"),
                           QStringLiteral("The radio answers at 38400 baud, not at 115200 baud.")}));
    EXPECT_EQ(form.Baud.Text(), QStringLiteral("115200"));
    EXPECT_FALSE(declined.radioAnswered);
    // Even when declined, the outcome still records the rate that answered.
    EXPECT_EQ(declined.answeringBaud, 38400);
    EXPECT_FALSE(radio->IsOpen());
    EXPECT_FALSE(form.UploadEnabled.Value());
}

TEST_F(FindingTheRadioTest, AnUploadGoesOnAtTheRateFound)
{
    FillCleanConfiguration();
    SelectBaud("9600");
    StartRadioAt(57600);
    prompts.yesNoAnswers.push_back(true);

    EXPECT_EQ(Count(Upload()), 0);
    EXPECT_EQ(form.Baud.Text(), QStringLiteral("57600"));
    // A single save shows the upload went through to its end at 57600.
    EXPECT_EQ(engine.SaveCount(), 1);
}

TEST_F(FindingTheRadioTest, TheCauseOfSilenceIsNamed)
{
    // These are the two causes of silence: nothing answered at all, or bytes came that could not
    // be read.
    const QString radioOff = QStringLiteral("Unable to communicate with radio on COM7 at 115200 BAUD!\r\n\r\nIs the "
                                            "device turned on, connected, at the selected baud rate?");
    const QString garbled = QStringLiteral("Bytes arrived but no reply could be read: check the baud rate or the "
                                           "cable.");
    struct Case {
        const char *name;
        int cableBaud;
        bool garble;
        QString message;
    } cases[] = {
        // 4800 is on no list: the scan finds nothing.
        {"silent at every rate", 4800, false, radioOff},
        {"garbage at every rate", 4800, true, garbled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        lines.clear();
        prompts.messages.clear();
        SetUp();
        SelectBaud("115200");
        StartRadioAt(c.cableBaud, c.garble);

        const RunOutcome silent = Download();
        EXPECT_EQ(Count(silent), 1);
        // One box: the cause says all there is.
        EXPECT_EQ(MessageTexts(), QStringList{c.message});
        // answeringBaud is 0 when no rate answered, and the scan still keeps within its budget.
        EXPECT_EQ(silent.answeringBaud, 0);
        EXPECT_LE(ScanSeconds(), kBaudScanBudget);
        EXPECT_FALSE(radio->IsOpen());
    }
}

TEST_F(FindingTheRadioTest, AGarbledLineAtTheChosenRateStillFindsTheRadio)
{
    SelectBaud("115200");
    // With the line garbled and the radio at 19200, the run still ends with the form switched to
    // 19200 after yes.
    StartRadioAt(19200, true);
    prompts.yesNoAnswers.push_back(true);
    EXPECT_EQ(Count(Download()), 0);
    EXPECT_EQ(form.Baud.Text(), QStringLiteral("19200"));
}

TEST_F(FindingTheRadioTest, ARefusedPasswordIsNamedAndNothingElseIsTried)
{
    // The radio is given its own programming password and refuses the one the program sends.
    radio->SetProgrammingPassword(QStringLiteral("11112222"));
    SelectBaud("115200");
    StartRadio();

    EXPECT_EQ(Count(Download()), 1);
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("The radio refused the programming password; set [OPTIONS] "
                                                          "ProgrammingPassword in Settings.ini.")}));
    // The same password would be refused again, and the rate is right.
    EXPECT_LT(LogIndex(QStringLiteral(" Wakeup result, 2nd try")), 0);
    // A refused password skips both the second wake-up try and the rate scan.
    EXPECT_LT(ScanSeconds(), 0);
    EXPECT_EQ(radio->LastAttentionFailure(), TavoRadio::AttentionFailure::PasswordRefused);
}

TEST_F(FindingTheRadioTest, ARadioThatGoesSilentAfterTheWakeUpIsNotSoughtElsewhere)
{
    // Awake, but the password goes unanswered: the rate is right, so no scan.
    engine.AddFault({sim::FaultKind::NoReply, QStringLiteral("password"), -1});
    SelectBaud("115200");
    StartRadio();

    EXPECT_EQ(Count(Download()), 1);
    EXPECT_EQ(MessageTexts().value(0),
              QStringLiteral("Unable to communicate with radio on COM7 at 115200 BAUD!\r\n\r\nIs the device turned "
                             "on, connected, at the selected baud rate?"));
    EXPECT_LT(ScanSeconds(), 0);
    EXPECT_EQ(radio->LastAttentionFailure(), TavoRadio::AttentionFailure::NotReady);
}
