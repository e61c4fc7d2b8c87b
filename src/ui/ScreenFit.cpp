#include "ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A title bar and thin borders, as common window managers draw them.
constexpr QMargins TYPICAL_FRAME{6, 32, 6, 6};

const QWidget* ParentWindow(const QWidget& window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

QScreen* ScreenFor(const QWidget& window)
{
    const QWidget* parent = ParentWindow(window);
    QScreen* screen = parent ? parent->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Until a window is on the screen its frame is not known (not even while its
// show event runs); a typical title bar and border are allowed for.
QMargins FrameOf(const QWidget& window)
{
    if (!window.isVisible() || !window.testAttribute(Qt::WA_Mapped))
        return TYPICAL_FRAME;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // Mapped, yet not framed by the window manager so far: a window-modal
    // dialog shown over a window that is not shown yet maps that window
    // early, and its frame then comes only later.
    if (outer == inner && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return TYPICAL_FRAME;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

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

QSize ScrolledPageSize(QSize page, QSize room, int scrollBar)
{
    bool across = page.width() > room.width();
    bool down = page.height() > room.height();
    if (!across && !down)
        return page;
    QSize size = page;
    if (across)
        size.rheight() += scrollBar;
    if (down)
        size.rwidth() += scrollBar;
    // One scroll bar can push the other direction over the edge too.
    if (!across && size.width() > room.width())
        size.rheight() += scrollBar;
    if (!down && size.height() > room.height())
        size.rwidth() += scrollBar;
    return size.boundedTo(room).expandedTo(QSize(1, 1));
}

QSize AvailableClientSize(const QWidget& window)
{
    const QScreen* screen = ScreenFor(window);
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().marginsRemoved(FrameOf(window)).size();
}

void FitWindowToScreen(QWidget& window, QSize preferred)
{
    const QWidget* parent = ParentWindow(window);
    QScreen* screen = ScreenFor(window);
    if (!screen) {
        window.resize(preferred);
        return;
    }
    const QMargins frame = FrameOf(window);
    const QRect around = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    const QRect client = FitWindowGeometry(preferred, screen->availableGeometry(), frame, around);
    window.resize(client.size());
    // A top-level window's position is that of its frame.
    window.move(client.topLeft() - QPoint(frame.left(), frame.top()));
}
