// Preloaded into a window program, before the page-capture library, to make SDL misbehave in the
// one way SDL_FAULT names:
//   set_video_mode_fails  SDL_SetVideoMode returns NULL, as with no usable video mode
//   wait_event_fails      SDL_WaitEvent reports an error (returns 0) at once, every time; at
//                         exit the number of calls is written to standard error as
//                         "sdl_faults: SDL_WaitEvent called N times", and a program that calls
//                         it 1000 times is taken to spin and ended with exit code 3
//   double_buffered       the video surface claims SDL_DOUBLEBUF, as a truly page-flipped one
//                         does: after each SDL_Flip its pixels are overwritten with 0x5A bytes,
//                         as the back buffer a real flip hands over holds something else, and a
//                         flip of any other surface ends the program with exit code 4
//   chooses:NAME          where SDL would choose its video driver by itself (SDL_VIDEODRIVER
//                         unset), SDL_Init succeeds without starting one and
//                         SDL_VideoDriverName gives NAME, as if SDL had picked that driver
//   init_never_answers    where SDL would choose by itself, SDL_Init never returns, as with a
//                         display server that takes the connection and never answers
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int SPIN_LIMIT = 1000;
constexpr int EXIT_SPINS = 3;
constexpr int EXIT_WRONG_FLIP = 4;
constexpr int EXIT_NO_SYMBOL = 5;

bool fault_is(const char* name) {
    const char* fault = std::getenv("SDL_FAULT");
    return fault != nullptr && std::strcmp(fault, name) == 0;
}

// NAME of "chooses:NAME", or null for another fault.
const char* chosen_driver() {
    constexpr std::string_view PREFIX = "chooses:";
    const char* fault = std::getenv("SDL_FAULT");
    return fault != nullptr && std::string_view(fault).starts_with(PREFIX) ? fault + PREFIX.size()
                                                                           : nullptr;
}

// Whether SDL would pick its video driver by itself: no driver named, or an empty name.
bool choosing_by_itself() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || *asked == '\0';
}

template <typename Function>
Function next_definition(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "sdl_faults: cannot find the real %s\n", name);
        _exit(EXIT_NO_SYMBOL);
    }
    return reinterpret_cast<Function>(symbol);
}

SDL_Surface* video_surface = nullptr;
int wait_calls = 0;

void report_wait_calls() {
    std::fprintf(stderr, "sdl_faults: SDL_WaitEvent called %d times\n", wait_calls);
}

}  // namespace

extern "C" SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    static const auto real =
        next_definition<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
    if (fault_is("set_video_mode_fails")) {
        SDL_SetError("no video mode (a failure made by the test)");
        return nullptr;
    }
    video_surface = real(width, height, bpp, flags);
    if (fault_is("double_buffered") && video_surface != nullptr) {
        video_surface->flags |= SDL_DOUBLEBUF;
    }
    return video_surface;
}

extern "C" int SDL_Flip(SDL_Surface* screen) {
    static const auto real = next_definition<int (*)(SDL_Surface*)>("SDL_Flip");
    if (!fault_is("double_buffered")) {
        return real(screen);
    }
    if (screen != video_surface) {
        std::fprintf(stderr, "sdl_faults: SDL_Flip of a surface that is not the video surface\n");
        _exit(EXIT_WRONG_FLIP);
    }
    // SDL itself would take the flag at its word and ask the dummy driver, which has none, for a
    // hardware page flip.
    screen->flags &= ~static_cast<Uint32>(SDL_DOUBLEBUF);
    const int result = real(screen);
    screen->flags |= SDL_DOUBLEBUF;
    std::memset(screen->pixels, 0x5A,
                static_cast<std::size_t>(screen->pitch) * static_cast<std::size_t>(screen->h));
    return result;
}

extern "C" int SDL_WaitEvent(SDL_Event* event) {
    static const auto real = next_definition<int (*)(SDL_Event*)>("SDL_WaitEvent");
    if (!fault_is("wait_event_fails")) {
        return real(event);
    }
    if (wait_calls++ == 0) {
        std::atexit(report_wait_calls);
    }
    if (wait_calls == SPIN_LIMIT) {
        std::fprintf(stderr, "sdl_faults: SDL_WaitEvent called %d times: the wait spins\n",
                     SPIN_LIMIT);
        _exit(EXIT_SPINS);
    }
    SDL_SetError("the event queue broke (a failure made by the test)");
    return 0;
}

extern "C" int SDL_Init(Uint32 flags) {
    static const auto real = next_definition<int (*)(Uint32)>("SDL_Init");
    if (choosing_by_itself() && chosen_driver() != nullptr) {
        return 0;
    }
    if (choosing_by_itself() && fault_is("init_never_answers")) {
        for (;;) {
            pause();
        }
    }
    return real(flags);
}

extern "C" char* SDL_VideoDriverName(char* namebuf, int maxlen) {
    static const auto real = next_definition<char* (*)(char*, int)>("SDL_VideoDriverName");
    const char* chosen = chosen_driver();
    if (chosen == nullptr || !choosing_by_itself() || maxlen <= 0) {
        return real(namebuf, maxlen);
    }
    std::snprintf(namebuf, static_cast<std::size_t>(maxlen), "%s", chosen);
    return namebuf;
}
