#include "vcl/PressGuard.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <xcb/xcb.h>

namespace {

// A press that cannot be told from the show waits at most this long for the
// server's answer; should the answer never come, the button still works.
constexpr qint64 kAnswerLimitMs = 2000;

// Server time of the show of each guarded button, as the X server reports it.
class ShowClock : public QAbstractNativeEventFilter {
public:
    // Null unless the program runs on X11.
    static ShowClock* Get() {
        if (!made_) {
            made_ = true;
            clock_ = Make();
        }
        return clock_;
    }
    static ShowClock* IfMade() { return clock_; }

    // True when `button` is shown on a window already on the screen. A
    // button shown with its window, before the window is there, needs no
    // stamp: no press can have been aimed at a window not yet there.
    static bool OnScreen(QWidget* button) {
        const QWindow* window = button->window()->windowHandle();
        return window && window->isExposed();
    }

    // Asks the server to stamp the moment `button` is shown.
    void Shown(QWidget* button) {
        if (!OnScreen(button)) {
            stamps_.erase(button);
            return;
        }
        const auto id = static_cast<xcb_window_t>(button->window()->windowHandle()->winId());
        // An empty append changes nothing but is still stamped and reported.
        const xcb_void_cookie_t request = xcb_change_property(
            connection_, XCB_PROP_MODE_APPEND, id, atom_, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection_);
        Stamp& s = stamps_[button];
        s.pending = true;
        s.sequence = static_cast<std::uint16_t>(request.sequence);
        s.asked.start();
    }

    // True when the press was made before the button's last show.
    bool Predates(QWidget* button, const QMouseEvent& press) {
        auto it = stamps_.find(button);
        if (it == stamps_.end()) return false;
        Stamp& s = it->second;
        if (s.pending) return s.asked.elapsed() < kAnswerLimitMs;
        const auto made = static_cast<std::uint32_t>(press.timestamp());
        return static_cast<std::int32_t>(made - s.time) < 0;
    }

    void Forget(QWidget* button) { stamps_.erase(button); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (notify->atom != atom_) return false;
        // The event carries the number of the last request the server had
        // done: every stamp asked for up to that request has its answer.
        for (auto& [button, s] : stamps_) {
            if (s.pending && static_cast<std::int16_t>(notify->sequence - s.sequence) >= 0) {
                s.pending = false;
                s.time = notify->time;
            }
        }
        return true;
    }

private:
    struct Stamp {
        bool pending = false;
        std::uint16_t sequence = 0;  // of the request, as events carry it
        std::uint32_t time = 0;
        QElapsedTimer asked;
    };

    ShowClock(xcb_connection_t* connection, xcb_atom_t atom)
        : connection_(connection), atom_(atom) {}

    static ShowClock* Make() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                            : nullptr;
        if (!x11 || !x11->connection()) return nullptr;
        xcb_connection_t* c = x11->connection();
        static constexpr char kName[] = "_HIBIMAKER_SHOWN";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
        if (!reply) return nullptr;
        auto* clock = new ShowClock(c, reply->atom);
        std::free(reply);
        QCoreApplication::instance()->installNativeEventFilter(clock);
        return clock;
    }

    static inline bool made_ = false;
    static inline ShowClock* clock_ = nullptr;  // lives as long as the program
    xcb_connection_t* connection_;
    xcb_atom_t atom_;
    std::map<QWidget*, Stamp> stamps_;
};

class PressFilter : public QObject {
public:
    explicit PressFilter(QWidget* button) : QObject(button), button_(button) {}
    ~PressFilter() override {
        if (ShowClock* clock = ShowClock::IfMade()) clock->Forget(button_);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                // The clock, which asks the server for a name and waits for
                // the answer, is made only when a stamp is first needed: not
                // for the buttons shown with the first window.
                if (ShowClock* clock = ShowClock::OnScreen(button_) ? ShowClock::Get()
                                                                    : ShowClock::IfMade())
                    clock->Shown(button_);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Without a clock, no show has been stamped for a press to
                // predate.
                if (ShowClock* clock = ShowClock::IfMade();
                    clock && clock->Predates(button_, *static_cast<QMouseEvent*>(event))) {
                    event->accept();
                    return true;
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    QWidget* button_;
};

}  // namespace

void GuardPressesAgainstShow(QWidget* button) {
    button->installEventFilter(new PressFilter(button));
}
