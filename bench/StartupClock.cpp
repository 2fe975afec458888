/*
 * Helpers of the start-up child. PaintWatch notes the monotonic moment of the first Paint event it
 * filters. WaitForFirstPaint pumps events until that moment is set or the time runs out.
 * PrintStartupMoments writes the moments on one line.
 */
#include "bench/StartupClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>

namespace {
constexpr int kPaintWaitMs = 5000;
} // namespace

bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && paintedNs < 0)
        paintedNs = MonotonicNs();
    // The event always goes on; the watch never consumes it.
    return QObject::eventFilter(watched, event);
}

void WaitForFirstPaint(const PaintWatch &watch)
{
    QElapsedTimer waited;
    waited.start();
    while (watch.paintedNs < 0 && waited.elapsed() < kPaintWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void PrintStartupMoments(long long enteredNs, long long readyNs, long long paintedNs)
{
    std::printf("%lld %lld %lld\n", enteredNs, readyNs, paintedNs);
    // Flushed so the whole line is out before the child exits.
    std::fflush(stdout);
}
