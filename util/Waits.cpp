#include "util/Waits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <thread>

TimeStamp Now()
{
    return std::chrono::steady_clock::now();
}

double SecondsSince(TimeStamp start)
{
    return std::chrono::duration<double>(Now() - start).count();
}

void WaitSeconds(double seconds)
{
    if (!(seconds > 0))
        return;
    const TimeStamp start = Now();
    double remaining = seconds;
    while (remaining > 0) {
        const int ms = static_cast<int>(std::ceil(remaining * 1000.0));
        if (QCoreApplication::instance() == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        } else {
            // Sleeps in the event loop: timers, port data and user input are
            // all handled, and nothing burns a core while we wait.
            QEventLoop loop;
            QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }
        remaining = seconds - SecondsSince(start);
    }
}
