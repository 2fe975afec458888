#pragma once

#include <QObject>

#include <ctime>

// Start-up times are read on the system-wide monotonic clock, so the parent
// can set the moment it launched a child beside the moments the child saw.
inline long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    long long paintedNs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Processes events until the watched widget has painted once, or 5 s passed.
void WaitForFirstPaint(const PaintWatch &watch);

// What a start-up child prints: the monotonic moments it entered main(),
// was ready, and had painted its window.
void PrintStartupMoments(long long enteredNs, long long readyNs, long long paintedNs);
