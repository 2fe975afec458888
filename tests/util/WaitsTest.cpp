/*
 * Checks Waits. SecondsSince measures elapsed wall time from a TimeStamp, and WaitSeconds blocks
 * for at least the requested time while the Qt event loop keeps running, without burning CPU.
 */
#include "util/Waits.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>

namespace {
// Process CPU time in seconds from CLOCK_PROCESS_CPUTIME_ID; it tells a sleeping wait from a busy
// loop.
double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}
} // namespace

TEST(SecondsSince, CountsElapsedTimeWithFractions)
{
    const TimeStamp start = Now();
    EXPECT_GE(SecondsSince(start), 0.0);
    EXPECT_LT(SecondsSince(start), 0.5);
    // Backdating the start by 1500 ms must read as about 1.5 s, fraction included.
    EXPECT_NEAR(SecondsSince(start - std::chrono::milliseconds(1500)), 1.5, 0.25);
}

TEST(WaitSeconds, ZeroOrNegativeReturnsAtOnce)
{
    const TimeStamp start = Now();
    WaitSeconds(0);
    WaitSeconds(-3);
    EXPECT_LT(SecondsSince(start), 0.05);
}

TEST(WaitSeconds, WaitsAtLeastTheTimeWhileProcessingEventsWithoutSpinning)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A 50 ms timer fires about ten times during the 0.5 s wait; at least five ticks show that
    // events were processed.
    timer.start(50);

    const double cpuBefore = ProcessCpuSeconds();
    const TimeStamp start = Now();
    WaitSeconds(0.5);
    const double wall = SecondsSince(start);
    const double cpu = ProcessCpuSeconds() - cpuBefore;

    EXPECT_GE(wall, 0.5);
    EXPECT_LT(wall, 1.5);
    // Events ran during the wait.
    EXPECT_GE(ticks, 5);
    // A busy loop would cost about as much CPU as wall time.
    EXPECT_LT(cpu, 0.25 * wall) << "cpu " << cpu << " s over " << wall << " s";
}

TEST(WaitSeconds, ANestedWaitInsideAnEventDoesNotCutTheOuterWaitShort)
{
    // The inner 0.1 s wait runs inside the outer wait's event processing, and the outer wait must
    // still last its full 0.3 s.
    QTimer::singleShot(50, [] { WaitSeconds(0.1); });
    const TimeStamp start = Now();
    WaitSeconds(0.3);
    EXPECT_GE(SecondsSince(start), 0.3);
}
