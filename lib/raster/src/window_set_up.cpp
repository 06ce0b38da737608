// What open_window does around SDL before the window opens: the settings that keep sdl12-compat's
// presentation in software, the probe that refuses a display that shows no window, and the
// dispositions of SIGINT and SIGTERM that SDL_Init would take over.
#include "window_set_up.h"

#include <SDL.h>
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

// In a child process with no terminal and its output going nowhere: the text-mode drivers write
// to the terminal while SDL starts them (and ncurses may end the process), so SDL's choice is
// made there and only its name comes back, through out_fd.
[[noreturn]] void report_chosen_driver(int out_fd) {
    setsid();
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 || dup2(null_fd, STDOUT_FILENO) < 0 ||
        dup2(null_fd, STDERR_FILENO) < 0) {
        _exit(1);
    }
    // SDL would take an empty name for a driver of that name, and find none.
    unsetenv("SDL_VIDEODRIVER");
    char name[DRIVER_NAME_SIZE] = {};
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == 0 &&
        SDL_VideoDriverName(name, sizeof name - 1) != nullptr) {
        // The line break tells the program that the name is whole, without waiting for SDL to
        // shut down here.
        name[std::strlen(name)] = '\n';
        const ssize_t written = write(out_fd, name, std::strlen(name));
        static_cast<void>(written);
    }
    _exit(0);
}

// The name of the video driver SDL picks by itself, or "" when it starts none; timed_out tells
// that it was still starting when the limit ran out. The trial is killed once it has answered:
// nothing it set up is kept.
std::string_view driver_sdl_would_choose(char (&name)[DRIVER_NAME_SIZE], bool& timed_out) {
    int channel[2];
    const pid_t probe = pipe2(channel, O_CLOEXEC) == 0 ? fork() : -1;
    if (probe < 0) {
        std::fprintf(stderr, "%s: cannot look for a display: %s\n", program_invocation_short_name,
                     std::strerror(errno));
        std::exit(1);
    }
    if (probe == 0) {
        close(channel[0]);
        report_chosen_driver(channel[1]);
    }
    close(channel[1]);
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
    kill(probe, SIGKILL);
    waitpid(probe, nullptr, 0);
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
        std::fprintf(stderr, "%s: there is no display to open the window on\n",
                     program_invocation_short_name);
        std::exit(1);
    }
    setenv("SDL_VIDEODRIVER", name, 1);
}
