#pragma once

#include <QRect>

class QWidget;

// Brings a window rectangle fully into `screen`: shrinks it to the screen
// when larger, then moves it so bottom/right and top/left edges lie inside.
QRect FitRectOnScreen(const QRect &window, const QRect &screen);
QRect FitRectOnScreen(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &screen);

// Where a window goes for Left, Top, Width and Height read from Settings.ini,
// whatever their values: on `screen`, or within what Qt's geometry can hold
// when there is no screen.
QRect PlacementFromSettings(int left, int top, int width, int height, const QRect &screen);

// The rectangle a window must fit in: the work area with one monitor, the
// whole desktop spanning all monitors otherwise.
QRect ScreenRectForFitting();

// Restores a minimised window and moves and shrinks it onto the screen.
void FitFormOnScreen(QWidget &window);
