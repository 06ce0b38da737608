// The page cycle in a web browser. There the video surface is a canvas: its pixels are in memory
// only while it is locked, and reach the canvas when it is unlocked; SDL_Flip does nothing, and
// SDL_FillRect paints the canvas alone. So the page stays locked while the program draws, each
// presentation unlocks it (which shows it) and locks it again, and clearing writes the memory.
// Waiting sleeps until a key or a close request arrives, with no timer (the browser's SDL has no
// SDL_WaitEvent); the page around the canvas asks for the close through request_window_close.
// What is said to the page, and when, is the wait protocol's (web/wait_protocol.js); what SDL
// adds to the page is removed when the program ends (web/module/run_main.js).
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "raster/surface.h"

SDL_Surface* screen = nullptr;
Uint32 colour_white = 0;
Uint32 colour_black = 0;

namespace {

constexpr int BITS_PER_PIXEL = 32;

[[noreturn]] void fail_set_up(const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, SDL_GetError());
    std::exit(1);
}

// Presenting and waiting are the wait protocol's (web/wait_protocol.js), the page's.
EM_JS(void, tell_page_presented, (), { pageWaits().presented(); });
EM_JS(void, tell_page_waiting, (), { pageWaits().waitBegins(); });

// Sleeps until a key goes down on the element SDL takes its keys from, or until
// request_window_close wakes it. The event itself is then in SDL's queue.
EM_ASYNC_JS(void, sleep_until_key_or_close, (), { await pageWaits().sleepUntilKeyOrClose(); });

EM_JS(void, wake_sleeper, (), { pageWaits().wake(); });

}  // namespace

// A close request, as a window manager sends it: called by the wait protocol's requestClose,
// which the page calls for its Close button and when it replaces the run.
extern "C" EMSCRIPTEN_KEEPALIVE void request_window_close() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    wake_sleeper();
}

// The page is always memory of the program's own here, copied to the canvas at each
// presentation, so force_own_surface changes nothing.
void open_window(bool /*force_own_surface*/) {
    std::atexit(SDL_Quit);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        fail_set_up("cannot initialise SDL video");
    }
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, BITS_PER_PIXEL,
                              SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr || SDL_LockSurface(screen) != 0 || screen->pixels == nullptr) {
        fail_set_up("cannot open an 800x600 window");
    }
    colour_white = SDL_MapRGB(screen->format, 255, 255, 255);
    colour_black = SDL_MapRGB(screen->format, 0, 0, 0);
}

void clear_page() {
    auto* pixels = static_cast<Uint32*>(screen->pixels);
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
        pixels[i] = colour_white;
    }
}

void present_page() {
    SDL_UnlockSurface(screen);
    tell_page_presented();
    // Locking again copies the canvas back into memory: the same pixels, so the page keeps them.
    SDL_LockSurface(screen);
}

void wait_key_or_quit() {
    tell_page_waiting();
    SDL_Event event;
    for (;;) {
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
                return;
            }
        }
        sleep_until_key_or_close();
    }
}
