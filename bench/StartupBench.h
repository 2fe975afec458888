#pragma once

#include <QString>

// Start-up of the program's window next to a bare Qt main window, each in a
// fresh process on the offscreen platform, so neither inherits the other's
// warm caches. The bare window is its own small program (vexr-bench-bare)
// that links Qt Widgets alone; the window's child is this program, which
// links what the programmer links.

// Milliseconds, from launching the process and from the top of main().
struct StartupSample {
    double launchToReady = 0; // the programmer: "Ready..." in the status bar; bare: show() returned
    double mainToReady = 0;
    double launchToPaint = 0; // the top-level window's first paint done
};

struct StartupMeasure {
    StartupSample window;   // medians
    StartupSample bare;     // an empty main window
    StartupSample bareText; // a main window with "Ready..." in its status bar
    int runs = 0;
};

// In the child (--startup-child): builds and shows the programmer's window
// as its main() does and prints the moments; returns the exit code.
int RunStartupChild(int &argc, char **argv);

// In the parent: `runs` children of each kind, alternating.
bool MeasureStartup(int runs, StartupMeasure &result, QString *error);
