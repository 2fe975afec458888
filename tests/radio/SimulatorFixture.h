#pragma once

#include "OperationLines.h"
#include "QtPrinters.h"
#include "ReplyBytes.h"
#include "TempConfigHome.h"
#include "radio/QtSerialPort.h"
#include "radio/TavoRadio.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"
#include "util/LogSink.h"

#include <gtest/gtest.h>

#include <memory>

// The radio class on the real serial port, with the simulated radio at the
// far end of a pseudo-terminal that the port list knows as "COM 41". The
// config folder is a throw-away one, so the port link never touches the
// user's.
class RadioOnSimulator : public ::testing::Test {
protected:
    static constexpr int kCom = 41;

    void SetUp() override
    {
        SetLogHandler([this](const QString &s) { log << s; });
        SetStatusHandler([this](const QString &s) { status << s; });
        engine = std::make_unique<sim::RadioEngine>();
    }

    void TearDown() override
    {
        radio.reset();
        if (runner)
            runner->Stop();
        SetLogHandler({});
        SetStatusHandler({});
    }

    // A radio that takes other engine options (password, late-reply pause).
    void MakeEngine(const sim::EngineOptions &options, const sim::RadioState &state = sim::RadioState::Defaults())
    {
        engine = std::make_unique<sim::RadioEngine>(state, options);
    }

    // Starts serving; state, faults and pacing are set before.
    void Serve(int pacingBaud = 0)
    {
        sim::RunnerOptions options;
        options.comNumber = kCom;
        options.baud = pacingBaud;
        runner = std::make_unique<sim::PtyRunner>(*engine, options);
        QString error;
        ASSERT_TRUE(runner->Start(&error)) << error.toStdString();
    }

    // Opens the port at `baud` on a radio with `password`.
    void Open(int baud, const QString &password = QString::fromLatin1(kDefaultProgrammingPassword))
    {
        radio = std::make_unique<TavoRadio>(std::make_unique<QtSerialPort>(), password);
        ASSERT_TRUE(radio->Open(QStringLiteral("COM %1").arg(kCom), QString::number(baud)));
    }

    // Serves, opens and wakes the radio, then forgets what that took: the
    // log, the status texts and the frames the simulator received.
    void Ready(int baud = 115200, int pacingBaud = 0)
    {
        Serve(pacingBaud);
        Open(baud);
        QByteArray R;
        ASSERT_TRUE(radio->Wake(R));
        Forget();
    }

    void Forget()
    {
        log.clear();
        status.clear();
        engine->ClearFrames();
    }

    // The frames the simulator received, as received.
    QList<QByteArray> Received() const
    {
        QList<QByteArray> frames;
        for (const sim::ReceivedFrame &f : engine->Frames())
            frames << f.raw;
        return frames;
    }

    // What the operations themselves logged.
    QStringList OperationLines() const { return ::OperationLines(log); }

    bool Logged(const QString &part) const
    {
        for (const QString &line : log) {
            if (line.contains(part))
                return true;
        }
        return false;
    }

    TempConfigHome home;
    QStringList log;
    QStringList status;
    std::unique_ptr<sim::RadioEngine> engine;
    std::unique_ptr<sim::PtyRunner> runner;
    std::unique_ptr<TavoRadio> radio;
};
