// Asks a window to close the way a window manager's close button does: it sends the window a
// WM_PROTOCOLS client message holding WM_DELETE_WINDOW, and leaves it to the program what to do.
// (Destroying the window, as xdotool's windowclose does, is another thing.)
//   send_close WINDOW_ID      the id in decimal or as 0x... hex; the display comes from DISPLAY
// Exits 0 once the X server has taken the message, 1 when it cannot be sent, 2 for bad usage,
// 3 when the window does not take close requests (a window manager would not send one then).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool x_error_seen = false;

int note_x_error(Display*, XErrorEvent*) {
    x_error_seen = true;
    return 0;
}

bool takes_close_requests(Display* display, Window window, Atom delete_window) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool listed = false;
    for (int i = 0; i < count; ++i) {
        listed = listed || protocols[i] == delete_window;
    }
    XFree(protocols);
    return listed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: send_close WINDOW_ID\n");
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (*argv[1] == '\0' || *end != '\0' || window == 0) {
        std::fprintf(stderr, "send_close: '%s' is not a window id\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "send_close: cannot open the display '%s'\n", XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(note_x_error);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takes_close_requests(display, window, delete_window)) {
        if (x_error_seen) {
            std::fprintf(stderr, "send_close: there is no window %s\n", argv[1]);
            XCloseDisplay(display);
            return 1;
        }
        std::fprintf(stderr,
                     "send_close: window %s does not list WM_DELETE_WINDOW in its "
                     "WM_PROTOCOLS\n",
                     argv[1]);
        XCloseDisplay(display);
        return 3;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, which is where
    // a window manager's goes.
    XSendEvent(display, window, False, NoEventMask, &event);
    // The round trip makes the server report a window that has gone through the error handler.
    XSync(display, False);
    XCloseDisplay(display);
    if (x_error_seen) {
        std::fprintf(stderr, "send_close: the X server refused the message for window %s\n",
                     argv[1]);
        return 1;
    }
    return 0;
}
