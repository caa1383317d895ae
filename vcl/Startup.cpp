#include "vcl/Startup.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QFontDatabase>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XDisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

// The socket of a Wayland display: WAYLAND_DISPLAY is a path, or a name in
// XDG_RUNTIME_DIR; "wayland-0" when unset.
std::string WaylandSocket() {
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    if (name.front() == '/') return name;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

bool WaylandDisplayAnswers() {
    if (!Env("WAYLAND_SOCKET").empty()) return true;  // a connection handed over
    const std::string path = WaylandSocket();
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string WaylandName() {
    const std::string name = Env("WAYLAND_DISPLAY");
    return Quoted(name.empty() ? "wayland-0" : name);
}

// Qt's choice without a platform named: Wayland in a Wayland session (except
// under GNOME, where Qt keeps to X), X otherwise.
bool QtPrefersWayland() {
    if (Env("XDG_SESSION_TYPE") != "wayland") return false;
    std::string desktops = Env("XDG_CURRENT_DESKTOP") + ":" + Env("XDG_SESSION_DESKTOP");
    for (char& c : desktops) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return desktops.find("gnome") == std::string::npos;
}

// Where libdbus looks for the session bus before it would launch one.
bool SessionBusFound() {
    if (!Env("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    struct stat st;
    return !runtime.empty() && lstat((runtime + "/bus").c_str(), &st) == 0 &&
           S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

// The display check without printing: an empty text when a display can be
// opened, else the line that OpenDisplayOrExplain writes (without newline).
std::string DisplayProblem() {
    const std::string platform = Env("QT_QPA_PLATFORM");
    const std::string display = Env("DISPLAY");
    const bool waylandNamed = !Env("WAYLAND_DISPLAY").empty() || !Env("WAYLAND_SOCKET").empty();
    if (!platform.empty()) {
        // The first platform named decides; those other than X and Wayland
        // (offscreen, vnc, ...) are Qt's to check.
        const std::string first = platform.substr(0, platform.find(';'));
        if (first.rfind("xcb", 0) == 0) {
            if (display.empty()) return "hibimaker: no X display set (DISPLAY is empty)";
            if (!XDisplayAnswers()) return "hibimaker: cannot open X display " + Quoted(display);
        } else if (first.rfind("wayland", 0) == 0 && !WaylandDisplayAnswers()) {
            return "hibimaker: cannot open Wayland display " + WaylandName();
        }
        return {};
    }
    if (display.empty() && !waylandNamed)
        return "hibimaker: no display found (set DISPLAY or WAYLAND_DISPLAY)";
    const bool x = !display.empty() && XDisplayAnswers();
    const bool wayland = (waylandNamed || QtPrefersWayland()) && WaylandDisplayAnswers();
    if (x && wayland) return {};
    // Only one answers: make it Qt's choice.
    if (x) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return {};
    }
    if (wayland) {
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        return {};
    }
    if (!display.empty() && waylandNamed)
        return "hibimaker: cannot open X display " + Quoted(display) + " nor Wayland display " +
               WaylandName();
    if (!display.empty()) return "hibimaker: cannot open X display " + Quoted(display);
    return "hibimaker: cannot open Wayland display " + WaylandName();
}

}  // namespace

bool OpenDisplayOrExplain() {
    const std::string problem = DisplayProblem();
    if (problem.empty()) return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

void KeepNoSettings() {
    // Below /dev/null no folder can be made, not even by root: nothing is
    // found there and every write fails quietly.
    const QString nowhere = QStringLiteral("/dev/null/hibimaker-keeps-no-settings");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

void LaunchNoSessionBus() {
    // A transport that no D-Bus library knows: connecting fails without
    // trying anything else, and nothing is launched.
    if (!SessionBusFound()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void WarnWithoutJapaneseFont() {
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        std::fputs("hibimaker: no Japanese font found, so the captions cannot be shown; "
                   "install the package fonts-ipafont-gothic\n",
                   stderr);
}
