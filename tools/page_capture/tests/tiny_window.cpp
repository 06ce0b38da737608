// Presents two known pages in an 800x600 window, waiting for a key after each, so that the
// page-capture harness can be checked against pages whose every pixel is known.
//
// Page 1: white, with 0xFF0000 at (0, 0), 0x00FF00 at (799, 0), 0x0000FF at (0, 599),
//         0x000000 at (799, 599) and 0x123456 at (400, 300).
// Page 2: black, with row 100 coloured 0x00FFFF from x = 200 to x = 599 and 0xFF00FF at (799, 599).
// After each wait it prints "wait N ended by key|quit|error after M noise events of T skipped":
// the noise is what the capture tool sends for a wait to pass over (key releases, motion, button
// presses and releases); the rest of the T are what SDL itself queues about the window, which
// differs between SDL 1.2s and their versions.
#include <SDL.h>

#include <cstddef>
#include <cstdio>

#include "raster/page_size.h"

namespace {

// Held for the whole run, as the programs hold theirs: sdl12-compat keeps allocations of the
// mode reachable only through it, which LeakSanitizer would report once no pointer is left.
SDL_Surface* video_surface = nullptr;

void put_pixel(SDL_Surface* screen, int x, int y, Uint32 colour) {
    auto* row =
        static_cast<Uint8*>(screen->pixels) + static_cast<std::ptrdiff_t>(y) * screen->pitch;
    reinterpret_cast<Uint32*>(row)[x] =
        SDL_MapRGB(screen->format, static_cast<Uint8>(colour >> 16),
                   static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
}

void fill(SDL_Surface* screen, Uint32 colour) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            put_pixel(screen, x, y, colour);
        }
    }
}

void wait_for_key(int number) {
    int noise = 0;
    int skipped = 0;
    const char* ended_by = "error";
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
            ended_by = event.type == SDL_KEYDOWN ? "key" : "quit";
            break;
        }
        ++skipped;
        if (event.type == SDL_KEYUP || event.type == SDL_MOUSEMOTION ||
            event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            ++noise;
        }
    }
    std::printf("wait %d ended by %s after %d noise events of %d skipped\n", number, ended_by,
                noise, skipped);
    std::fflush(stdout);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tiny_window: %s\n", SDL_GetError());
        return 1;
    }
    video_surface =
        SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    SDL_Surface* const screen = video_surface;
    if (screen == nullptr || screen->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "tiny_window: no 32-bit 800x600 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    SDL_LockSurface(screen);
    fill(screen, 0xFFFFFF);
    put_pixel(screen, 0, 0, 0xFF0000);
    put_pixel(screen, 799, 0, 0x00FF00);
    put_pixel(screen, 0, 599, 0x0000FF);
    put_pixel(screen, 799, 599, 0x000000);
    put_pixel(screen, 400, 300, 0x123456);
    SDL_UnlockSurface(screen);
    SDL_Flip(screen);
    wait_for_key(1);

    SDL_LockSurface(screen);
    fill(screen, 0x000000);
    for (int x = 200; x <= 599; ++x) {
        put_pixel(screen, x, 100, 0x00FFFF);
    }
    put_pixel(screen, 799, 599, 0xFF00FF);
    SDL_UnlockSurface(screen);
    SDL_Flip(screen);
    wait_for_key(2);

    SDL_Quit();
    return 0;
}
