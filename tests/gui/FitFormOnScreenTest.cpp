/*
 * Checks that FitRectOnScreen moves a window rectangle back inside a screen rectangle. It keeps
 * the size where the window fits and shrinks the window to the screen where it does not. It also
 * checks that PlacementFromSettings stays inside int and Qt geometry limits when the stored values
 * are extreme.
 */
#include "app/gui/FitFormOnScreen.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <limits>

TEST(FitRectOnScreen, Cases)
{
    const QRect screen(0, 0, 1024, 738);
    // Worked case: a 735-wide window at x 5000 ends at 1024 − 735 = 289, so its right edge meets
    // the screen's. A 900-tall window is cut to 738 and moved to y 0.
    struct Case {
        const char *name;
        QRect window;
        QRect expected;
    } cases[] = {
        {"inside stays", QRect(10, 10, 735, 620), QRect(10, 10, 735, 620)},
        {"off to the right", QRect(5000, 10, 735, 620), QRect(1024 - 735, 10, 735, 620)},
        {"off the bottom", QRect(10, 900, 735, 620), QRect(10, 738 - 620, 735, 620)},
        {"above and left", QRect(-300, -200, 735, 620), QRect(0, 0, 735, 620)},
        {"taller than the screen", QRect(10, 50, 735, 900), QRect(10, 0, 735, 738)},
        {"wider and taller", QRect(-50, -50, 2000, 1000), QRect(0, 0, 1024, 738)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitRectOnScreen(c.window, screen), c.expected) << c.name;
}

TEST(FitRectOnScreen, SecondMonitorLeftOfPrimary)
{
    // The desktop spans x −1280 to 1024, so a window at −1500 is pulled right to −1280 while its y
    // of 100 is untouched.
    const QRect desktop(-1280, 0, 2304, 1024);
    EXPECT_EQ(FitRectOnScreen(QRect(-1500, 100, 735, 620), desktop), QRect(-1280, 100, 735, 620));
}

TEST(FitRectOnScreen, PositionsAndSizesNearTheIntLimitsDoNotOverflow)
{
    const QRect screen(0, 0, 1024, 738);
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    // Adding the width or height to INT_MAX would overflow, yet the window must still land in the
    // bottom-right corner.
    EXPECT_EQ(FitRectOnScreen(big, big, 735, 620, screen), QRect(1024 - 735, 738 - 620, 735, 620));
    EXPECT_EQ(FitRectOnScreen(small, small, 735, 620, screen), QRect(0, 0, 735, 620));
    EXPECT_EQ(PlacementFromSettings(big, small, big, big, screen), screen);
    const QRect none = PlacementFromSettings(big, small, big, big, QRect());
    EXPECT_LE(qint64(none.left()) + none.width(), qint64(big)) << "Qt's geometry can hold it";
    EXPECT_GE(none.top(), -QWIDGETSIZE_MAX);
}
