#pragma once

#include "WindowFixture.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"

#include <memory>

// The window as a user drives it, with the simulated radio on "COM 3".
class WindowWithRadioFixture : public WindowFixture {
protected:
    static constexpr int kRadioCom = 3;

    void SetUp() override
    {
        runner = std::make_unique<sim::PtyRunner>(engine, sim::RunnerOptions{0, 0, kRadioCom, 1000, {}});
        QString error;
        ASSERT_TRUE(runner->Start(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        window.reset();
        runner->Stop();
    }

    sim::RadioEngine engine;
    std::unique_ptr<sim::PtyRunner> runner;
};
