#include "ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A title bar and thin borders, as common window managers draw them.
constexpr QMargins TYPICAL_FRAME{6, 32, 6, 6};

} // namespace

QRect FitWindowGeometry(QSize preferred, const QRect& available, const QMargins& frame, const QRect& around)
{
    const QRect room = available.marginsRemoved(frame);
    const QSize size = preferred.boundedTo(room.size()).expandedTo(QSize(1, 1));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(around.isValid() ? around.marginsRemoved(frame).center() : room.center());
    // Inward as far as needed, the top-left corner last so that it shows
    // (with the title bar) even on a screen smaller than the window.
    if (rect.right() > room.right())
        rect.moveRight(room.right());
    if (rect.bottom() > room.bottom())
        rect.moveBottom(room.bottom());
    if (rect.left() < room.left())
        rect.moveLeft(room.left());
    if (rect.top() < room.top())
        rect.moveTop(room.top());
    return rect;
}

void FitWindowToScreen(QWidget& window, QSize preferred)
{
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = parent ? parent->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(preferred);
        return;
    }
    QMargins frame = TYPICAL_FRAME;
    if (window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    const QRect around = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    const QRect client = FitWindowGeometry(preferred, screen->availableGeometry(), frame, around);
    window.resize(client.size());
    // A top-level window's position is that of its frame.
    window.move(client.topLeft() - QPoint(frame.left(), frame.top()));
}
