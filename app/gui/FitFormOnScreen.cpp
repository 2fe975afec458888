#include "app/gui/FitFormOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect FitRectOnScreen(QRect window, const QRect &screen)
{
    if (window.height() > screen.height())
        window.setHeight(screen.height());
    if (window.width() > screen.width())
        window.setWidth(screen.width());
    if (window.bottom() > screen.bottom())
        window.moveBottom(screen.bottom());
    if (window.top() < screen.top())
        window.moveTop(screen.top());
    if (window.right() > screen.right())
        window.moveRight(screen.right());
    if (window.left() < screen.left())
        window.moveLeft(screen.left());
    return window;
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
