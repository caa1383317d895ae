#include "vcl/Accessibility.h"

#include <QEvent>

namespace {

class RefuseMaximise : public QObject {
public:
    explicit RefuseMaximise(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange) return false;
        auto* window = static_cast<QWidget*>(watched);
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
    if (window == widget) return;
    QWidget* focused = window->focusWidget();
    if (focused && (focused == widget || widget->isAncestorOf(focused)))
        window->setFocus(Qt::OtherFocusReason);
}

bool CoveredByPanel(const QWidget* widget, const std::vector<QWidget*>& panels) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) return false;
    // Siblings are kept lowest first: a panel later in the list lies above.
    const QObjectList& siblings = parent->children();
    for (const QWidget* panel : panels) {
        if (panel != widget && panel->parentWidget() == parent &&
            panel->geometry().contains(widget->geometry()) &&
            siblings.indexOf(panel) > siblings.indexOf(widget))
            return true;
    }
    return false;
}

void KeepUnmaximised(QWidget* window) { new RefuseMaximise(window); }
