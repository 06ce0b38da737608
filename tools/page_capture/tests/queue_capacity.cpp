// Prints how many events SDL's queue holds after the same set-up as tiny_window's: the events SDL
// has queued about the window by then, and the SDL_PushEvent calls that succeed before one fails.
// Classic SDL 1.2 and sdl12-compat differ here, and so do sdl12-compat's versions in what they
// queue when the window opens, so the tests of a full queue measure it rather than assume it.
#include <SDL.h>

#include <cstdio>

#include "raster/page_size.h"

namespace {

// Far more than any SDL 1.2 queue holds; only there so that a queue that never fills ends.
const int PUSH_LIMIT = 100000;
// More than any SDL 1.2 queue holds, too.
const int PEEK_LIMIT = 1024;

// Held for the whole run, as in tiny_window.
SDL_Surface* video_surface = nullptr;

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "queue_capacity: %s\n", SDL_GetError());
        return 1;
    }
    video_surface =
        SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (video_surface == nullptr) {
        std::fprintf(stderr, "queue_capacity: no 800x600 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // Peeked, not taken: SDL_PeepEvents does not pump, so nothing new arrives meanwhile.
    static SDL_Event queued[PEEK_LIMIT];
    int taken = SDL_PeepEvents(queued, PEEK_LIMIT, SDL_PEEKEVENT, SDL_ALLEVENTS);
    if (taken < 0) {
        std::fprintf(stderr, "queue_capacity: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Event event{};
    event.type = SDL_KEYUP;
    while (taken < PUSH_LIMIT && SDL_PushEvent(&event) == 0) {
        ++taken;
    }
    SDL_Quit();
    if (taken == PUSH_LIMIT) {
        std::fprintf(stderr, "queue_capacity: the queue never filled\n");
        return 1;
    }
    std::printf("%d\n", taken);
    return 0;
}
