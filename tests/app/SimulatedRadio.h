#pragma once

#include "ScriptedPrompts.h"
#include "TempConfigHome.h"
#include "app/core/FormModel.h"
#include "app/core/FormRuns.h"
#include "app/core/LogModel.h"
#include "app/core/Workflows.h"
#include "channels/ChannelGridModel.h"
#include "radio/AnyPort.h"
#include "radio/TavoRadio.h"
#include "sim/PtyRunner.h"
#include "sim/Faults.h"
#include "sim/RadioEngine.h"
#include "util/LogSink.h"

#include <gtest/gtest.h>

#include <memory>

// A fault as the simulator's --fault option writes it.
inline sim::FaultSpec Fault(const char *text)
{
    sim::FaultSpec spec;
    QString error;
    EXPECT_TRUE(sim::FaultSpec::Parse(QString::fromLatin1(text), spec, &error)) << error.toStdString();
    return spec;
}

// A run's error count; -1 for a run that was refused, declined or busy.
inline int Count(const RunOutcome &result)
{
    const bool nothingRan = result.ending == RunEnding::Refused || result.ending == RunEnding::Declined
                            || result.ending == RunEnding::Busy;
    return nothingRan ? -1 : result.errors;
}

// The whole chain as a user meets it: the form, the workflows and the radio
// class on a real serial port, with the simulated radio at the other end of
// a pseudo-terminal that the port list knows as "COM 7".
class SimulatedRadio : public ::testing::Test {
protected:
    static constexpr int kCom = 7;

    void SetUp() override
    {
        SetLogHandler([this](const QString &s) { lines << SplitLogText(s); });
        SetMainFormLog([this](const QString &s) { lines << SplitLogText(s); });
        SetStatusHandler([this](const QString &s) { status << s; });
        radio = std::make_unique<TavoRadio>(std::make_unique<AnyPort>());
        workflows = std::make_unique<Workflows>(*radio, prompts);
        form.Port.SetIndex(kCom - 1);
    }

    void TearDown() override
    {
        workflows.reset();
        radio.reset();
        if (runner)
            runner->Stop();
        SetLogHandler({});
        SetMainFormLog({});
        SetStatusHandler({});
    }

    // The window's runs: the form in, the outcome shown and mapped back.
    RunOutcome Download() { return DownloadIntoForm(*workflows, form, prompts); }
    RunOutcome Upload(Workflows::FccAnswer answer = Workflows::FccAnswer::Ask)
    {
        return UploadFromForm(*workflows, form, prompts, answer);
    }
    RunOutcome UploadConfiguration(const RadioConfiguration &configuration, Workflows::FccAnswer answer)
    {
        RunOutcome outcome = workflows->Upload(TargetOfForm(form), configuration, answer);
        ShowRunOutcome(prompts, outcome);
        return outcome;
    }

    // Starts the radio; faults and pacing are set before.
    void StartRadio(const sim::RunnerOptions &extra = {})
    {
        sim::RunnerOptions options = extra;
        options.comNumber = kCom;
        runner = std::make_unique<sim::PtyRunner>(engine, options);
        QString error;
        ASSERT_TRUE(runner->Start(&error)) << error.toStdString();
    }

    // A configuration the FCC check finds nothing wrong with.
    // Upload options; `everySetting` writes every register, not only the
    // ones that differ from the radio.
    static Workflows::UploadOptions OptionsOf(bool backup, bool verify, bool everySetting)
    {
        Workflows::UploadOptions options;
        options.backup = backup;
        options.verify = verify;
        options.writeEverySetting = everySetting;
        return options;
    }

    // Differs from the simulated radio's defaults in every setting but the
    // UART rate, in its channels and in its current channel.
    void FillCleanConfiguration()
    {
        form.RadioMode.SetIndex(3);
        form.Protocol.SetIndex(5);
        form.Fec.SetValue(false);
        form.OutputPower.SetIndex(2);
        form.LinkRate.SetIndex(1);
        form.UartRate.SetIndex(4);
        form.CallSign.SetText(QStringLiteral("KD2XYZ"));
        form.CallSignInterval.SetText(QStringLiteral("10"));
        form.LowVoltageWarning.SetText(QStringLiteral("11.8"));
        form.TxDisableVoltage.SetText(QStringLiteral("10.2"));
        form.CurrentChannel.SetText(QStringLiteral("1"));
        for (int row = 1; row <= 200; ++row)
            form.Grid.EmptyRow(row);
        form.Grid.SetRowTexts(1, {QStringLiteral("461.025,000"), QStringLiteral("461.025,000"), QStringLiteral("12.5 KHz")});
        form.Grid.SetRowTexts(2, {QStringLiteral("464.500,000"), QStringLiteral("469.500,000"), QStringLiteral("12.5 KHz")});
        form.Grid.SetRowTexts(3, {QStringLiteral("451.500,000"), QStringLiteral("451.500,000"), QStringLiteral("12.5")});
    }

    // The texts of every message box shown so far, in order.
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompts::Shown &m : prompts.messages)
            texts << m.text;
        return texts;
    }

    void SelectBaud(const char *baud) { form.Baud.SetIndex(form.Baud.Items().indexOf(QString::fromLatin1(baud))); }

    // Index of the first log line that starts with `start`, at or after `from`.
    qsizetype LogIndex(const QString &start, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(start))
                return i;
        }
        return -1;
    }

    TempConfigHome home;
    QStringList lines;  // the whole log, untrimmed
    QStringList status; // every status text, in order
    FormModel form;
    ScriptedPrompts prompts;
    sim::RadioEngine engine;
    std::unique_ptr<sim::PtyRunner> runner;
    std::unique_ptr<TavoRadio> radio;
    std::unique_ptr<Workflows> workflows;
};
