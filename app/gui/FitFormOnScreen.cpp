#include "app/gui/FitFormOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect FitRectOnScreen(const QRect &window, const QRect &screen)
{
    return FitRectOnScreen(window.x(), window.y(), window.width(), window.height(), screen);
}

// In 64 bits: a position near INT_MAX from Settings.ini plus a width would
// overflow an int and leave the window off-screen.
QRect FitRectOnScreen(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &screen)
{
    const qint64 screenLeft = screen.x();
    const qint64 screenTop = screen.y();
    const qint64 screenWidth = screen.width();
    const qint64 screenHeight = screen.height();
    width = std::clamp<qint64>(width, 0, screenWidth);
    height = std::clamp<qint64>(height, 0, screenHeight);
    left = std::clamp(left, screenLeft, screenLeft + screenWidth - width);
    top = std::clamp(top, screenTop, screenTop + screenHeight - height);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

QRect PlacementFromSettings(int left, int top, int width, int height, const QRect &screen)
{
    if (!screen.isEmpty())
        return FitRectOnScreen(left, top, width, height, screen);
    // No screen to fit on: still nothing Qt's int geometry cannot hold.
    return QRect(std::clamp(left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), std::clamp(top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                 std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

QRect ScreenRectForFitting()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return QRect();
    if (QGuiApplication::screens().size() == 1)
        return primary->availableGeometry();
    return primary->virtualGeometry();
}

void FitFormOnScreen(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    const QRect screen = ScreenRectForFitting();
    if (screen.isEmpty())
        return;
    // Work on the outer frame; the client keeps the frame's margins.
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QRect fitted = FitRectOnScreen(frame, screen);
    const QSize margins = frame.size() - client.size();
    window.resize(fitted.size() - margins);
    window.move(fitted.topLeft());
}
