// What open_window does around SDL before the window opens: the settings that keep sdl12-compat's
// presentation in software, the probe that refuses a display that shows no window, and the
// dispositions of SIGINT and SIGTERM that SDL_Init would take over.
#include "window_set_up.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Where SDL 1.2 is sdl12-compat over SDL2, SDL2 would otherwise show the 800x600 page through
// OpenGL, which under X11 without a GPU means Mesa's llvmpipe: 32 threads and about 100 MB to
// copy one surface to the window. These keep it to a plain software copy, as classic SDL 1.2
// does. A value the user set wins; classic SDL 1.2 ignores all three.
void prefer_software_presentation() {
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

namespace {

// SDL turns SIGINT and SIGTERM into a close request, which would only turn the page. They are
// given back the dispositions the program was started with, so that Ctrl-C, kill and timeout end
// it as they end any program (and one inherited as ignored stays ignored).
constexpr std::array<int, 2> INTERRUPT_SIGNALS{SIGINT, SIGTERM};
std::array<struct sigaction, INTERRUPT_SIGNALS.size()> inherited_dispositions{};

}  // namespace

void remember_interrupt_dispositions() {
    for (std::size_t i = 0; i < INTERRUPT_SIGNALS.size(); ++i) {
        sigaction(INTERRUPT_SIGNALS[i], nullptr, &inherited_dispositions[i]);
    }
}

void give_back_interrupt_dispositions() {
    for (std::size_t i = 0; i < INTERRUPT_SIGNALS.size(); ++i) {
        sigaction(INTERRUPT_SIGNALS[i], &inherited_dispositions[i], nullptr);
    }
}

namespace {

// Video drivers that SDL falls back to when it finds no display, none of which shows a window to
// a person: the text-mode ones draw the page as characters into the terminal, the others draw
// it nowhere. Used only when SDL chooses by itself; a driver named in SDL_VIDEODRIVER is the
// user's choice.
constexpr std::array<std::string_view, 4> DRIVERS_WITHOUT_A_WINDOW{"caca", "aalib", "offscreen",
                                                                   "dummy"};
// How long SDL may take to find its driver; one still starting after that has found no display.
constexpr int DRIVER_PROBE_LIMIT_MS = 10000;
constexpr int DRIVER_NAME_SIZE = 64;

// An X server started to reset when its last client leaves (as xvfb-run starts Xvfb) refuses
// whoever connects while it resets, and SDL's X11 driver connects more than once as it starts:
// it opens a first connection only to see that the display is there, and closes it before it
// opens the ones it keeps. A program that is the server's only client would be left with no
// connection in between, and fail at random. So a connection of the program's own is opened
// first, through the X library SDL uses (looked up at run time, so that a system without it
// still runs on other displays), and kept until SDL has its own connections: by the trial that
// lets SDL choose a driver, which then goes on running until release_display_hold, or by the
// program itself when the user names SDL's X11 driver.
void* x11_library = nullptr;

void* open_x_display() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return nullptr;
    }
    x11_library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11_library == nullptr) {
        return nullptr;
    }
    using OpenDisplay = void* (*)(const char*);
    const auto open_display = reinterpret_cast<OpenDisplay>(dlsym(x11_library, "XOpenDisplay"));
    return open_display != nullptr ? open_display(display) : nullptr;
}

void close_x_display(void* display) {
    using CloseDisplay = int (*)(void*);
    const auto close_display = reinterpret_cast<CloseDisplay>(dlsym(x11_library, "XCloseDisplay"));
    if (close_display != nullptr) {
        close_display(display);
    }
}

// The trial that has answered, and the pipe whose closing lets it go; or the program's own
// connection.
pid_t answered_probe = -1;
int probe_release_fd = -1;
void* held_display = nullptr;

// In a child process with no terminal and its output going nowhere: the text-mode drivers write
// to the terminal while SDL starts them (and ncurses may end the process), so SDL's choice is
// made there and only its name comes back, through out_fd. It then goes on holding its
// connections until release_fd reaches its end, when the program closes it or ends.
[[noreturn]] void report_chosen_driver(int out_fd, int release_fd) {
    setsid();
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 || dup2(null_fd, STDOUT_FILENO) < 0 ||
        dup2(null_fd, STDERR_FILENO) < 0) {
        _exit(1);
    }
    // SDL would take an empty name for a driver of that name, and find none.
    unsetenv("SDL_VIDEODRIVER");
    // Kept open until the process ends.
    static_cast<void>(open_x_display());
    char name[DRIVER_NAME_SIZE] = {};
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == 0 &&
        SDL_VideoDriverName(name, sizeof name - 1) != nullptr) {
        // The line break tells the program that the name is whole, without waiting for SDL to
        // shut down here.
        name[std::strlen(name)] = '\n';
        const ssize_t written = write(out_fd, name, std::strlen(name));
        static_cast<void>(written);
        char byte = 0;
        while (read(release_fd, &byte, 1) < 0 && errno == EINTR) {
        }
    }
    _exit(0);
}

void end_probe(pid_t probe) {
    kill(probe, SIGKILL);
    waitpid(probe, nullptr, 0);
}

// The name of the video driver SDL picks by itself, or "" when it starts none; timed_out tells
// that it was still starting when the limit ran out. A trial that named a driver is kept, as
// answered_probe, until release_display_hold; any other is killed at once. Nothing it set up is
// used.
std::string_view driver_sdl_would_choose(char (&name)[DRIVER_NAME_SIZE], bool& timed_out) {
    int channel[2];
    int release[2];
    const bool piped = pipe2(channel, O_CLOEXEC) == 0;
    const bool released = piped && pipe2(release, O_CLOEXEC) == 0;
    const pid_t probe = released ? fork() : -1;
    if (probe < 0) {
        std::fprintf(stderr, "%s: cannot look for a display: %s\n", program_invocation_short_name,
                     std::strerror(errno));
        std::exit(1);
    }
    if (probe == 0) {
        close(channel[0]);
        close(release[1]);
        report_chosen_driver(channel[1], release[0]);
    }
    close(channel[1]);
    close(release[0]);
    std::size_t length = 0;
    bool whole = false;
    pollfd ready{channel[0], POLLIN, 0};
    timed_out = false;
    while (!whole && length + 1 < sizeof name) {
        const int polled = poll(&ready, 1, DRIVER_PROBE_LIMIT_MS);
        timed_out = polled == 0;
        if (polled <= 0) {
            break;
        }
        const ssize_t got = read(channel[0], name + length, sizeof name - 1 - length);
        if (got <= 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
        whole = name[length - 1] == '\n';
    }
    close(channel[0]);
    if (whole) {
        answered_probe = probe;
        probe_release_fd = release[1];
    } else {
        close(release[1]);
        end_probe(probe);
    }
    length = whole ? length - 1 : 0;
    name[length] = '\0';
    return {name, length};
}

}  // namespace

// Unless the user named a video driver, lets SDL choose one in a trial run and refuses to go on
// when it could only choose one that shows no window; otherwise the chosen driver is named in
// SDL_VIDEODRIVER, so that SDL_Init starts that one and no other.
void refuse_drivers_without_a_window() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        if (std::string_view(asked) == "x11") {
            held_display = open_x_display();
        }
        return;
    }
    char name[DRIVER_NAME_SIZE] = {};
    bool timed_out = false;
    const std::string_view chosen = driver_sdl_would_choose(name, timed_out);
    if (timed_out) {
        // A display server that takes the connection and never answers holds SDL here.
        std::fprintf(stderr, "%s: the display did not answer within %d s\n",
                     program_invocation_short_name, DRIVER_PROBE_LIMIT_MS / 1000);
        std::exit(1);
    }
    bool shows_a_window = !chosen.empty();
    for (const std::string_view refused : DRIVERS_WITHOUT_A_WINDOW) {
        shows_a_window = shows_a_window && chosen != refused;
    }
    if (!shows_a_window) {
        release_display_hold();
        std::fprintf(stderr, "%s: there is no display to open the window on\n",
                     program_invocation_short_name);
        std::exit(1);
    }
    setenv("SDL_VIDEODRIVER", name, 1);
}

void release_display_hold() {
    if (held_display != nullptr) {
        close_x_display(held_display);
        held_display = nullptr;
    }
    if (answered_probe > 0) {
        close(probe_release_fd);
        end_probe(answered_probe);
        answered_probe = -1;
        probe_release_fd = -1;
    }
}
