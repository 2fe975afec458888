// vexr-bench-bare: the yardstick for the window's start-up, a Qt main window
// with nothing in it, linked against Qt Widgets alone. With the argument
// "text" it also shows "Ready..." in its status bar, which is what first
// wakes Qt's font system.
#include "bench/StartupClock.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <cstring>

int main(int argc, char **argv)
{
    const long long entered = MonotonicNs();
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    if (withText)
        window.statusBar()->showMessage(QStringLiteral("Ready..."));
    const long long shown = MonotonicNs();
    WaitForFirstPaint(watch);
    if (watch.paintedNs < 0)
        return 1;
    PrintStartupMoments(entered, shown, watch.paintedNs);
    return 0;
}
