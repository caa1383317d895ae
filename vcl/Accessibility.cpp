/*
 * Keeps a window usable by keyboard: focus is moved onto the window before a control goes away,
 * and maximising is undone as soon as it happens.
 */
#include "vcl/Accessibility.h"

#include <QEvent>

namespace {

class RefuseMaximise : public QObject {
public:
    // Parented to the window, the filter is deleted along with it.
    explicit RefuseMaximise(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange) return false;
        auto* window = static_cast<QWidget*>(watched);
        // The reset is queued to run after the current event is handled. Because the window is the
        // call's context, the call is dropped if the window is destroyed first.
        if (window->windowState() & Qt::WindowMaximized) {
            // Not from inside the state change itself: once it is over.
            QMetaObject::invokeMethod(
                window,
                [window] { window->setWindowState(window->windowState() & ~Qt::WindowMaximized); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void ParkFocusBefore(QWidget* widget) {
    QWidget* window = widget->window();
    // A top-level widget has no window above it to take the focus.
    if (window == widget) return;
    QWidget* focused = window->focusWidget();
    if (focused && (focused == widget || widget->isAncestorOf(focused)))
        window->setFocus(Qt::OtherFocusReason);
}

void KeepUnmaximised(QWidget* window) { new RefuseMaximise(window); }
