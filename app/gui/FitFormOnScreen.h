#pragma once

#include <QRect>

class QWidget;

// Brings a window rectangle fully into `screen`: shrinks it to the screen
// when larger, then moves it so bottom/right and top/left edges lie inside.
QRect FitRectOnScreen(QRect window, const QRect &screen);

// The rectangle a window must fit in: the work area with one monitor, the
// whole desktop spanning all monitors otherwise.
QRect ScreenRectForFitting();

// Restores a minimised window and moves and shrinks it onto the screen.
void FitFormOnScreen(QWidget &window);
