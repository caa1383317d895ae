// Times a click to the window it opens:
//   dialog_probe TITLE X Y
// finds the mapped top-level window titled TITLE, clicks at X, Y inside it
// through XTEST, and waits for the next top-level window to be mapped (a
// dialog; pop-ups that bypass the window manager do not count). Prints
// "MICROSECONDS RSS_KB PEAK_RSS_KB": the time from the button press to the
// map event, and the resident memory of the window's process (its
// _NET_WM_PID) then and at its peak so far. The clock starts just before the
// press is sent; the pointer is moved there first, so that only the click
// itself is timed.
#include <poll.h>
#include <time.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

long long NowMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "dialog_probe: %s\n", what);
    std::exit(2);
}

long StatusKb(long pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::size_t length = std::strlen(field);
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, length, field) == 0)
            return std::strtol(line.c_str() + length, nullptr, 10);
    return -1;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 256), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) <= 0) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dialog_probe TITLE X Y\n");
        return 2;
    }
    const std::string title = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) Die("cannot connect to the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t netWmPid = Atom(c, "_NET_WM_PID");

    // The mapped top-level window of that title.
    xcb_window_t window = XCB_WINDOW_NONE;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr),
                                       &std::free);
    if (!tree) Die("cannot list the windows");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]),
                                            nullptr),
            &std::free);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            Property(c, children[i], netWmName, utf8) == title)
            window = children[i];
    }
    if (window == XCB_WINDOW_NONE) Die("no mapped window of that title");
    const std::string pidBytes = Property(c, window, netWmPid, XCB_ATOM_CARDINAL);
    if (pidBytes.size() != 4) Die("the window names no process");
    std::uint32_t pid = 0;
    std::memcpy(&pid, pidBytes.data(), sizeof pid);

    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, x, y),
                                        nullptr),
        &std::free);
    if (!at) Die("cannot place the click");

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, at->dst_x, at->dst_y, 0);
    // Round trip: the pointer is there before the clock starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const long long start = NowMicroseconds();
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(c);

    long long mapped = -1;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (mapped < 0) {
        if (NowMicroseconds() - start > 30'000'000) Die("no window within 30 s");
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && map->window != window &&
                !map->override_redirect)
                mapped = NowMicroseconds();
            std::free(event);
            if (mapped >= 0) break;
        }
        if (xcb_connection_has_error(c)) Die("lost the X server");
        if (mapped < 0) poll(&fd, 1, 100);
    }
    std::printf("%lld %ld %ld\n", mapped - start, StatusKb(pid, "VmRSS:"),
                StatusKb(pid, "VmHWM:"));
    xcb_disconnect(c);
    return 0;
}
