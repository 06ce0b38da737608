// The page cycle of a window program in an SDL window: the window opened, the page cleared,
// presented and waited on. What open_window does around SDL before the window opens (the
// presentation settings, the display probe, the signal dispositions) is in window_set_up.cpp.
#include "raster/surface.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "window_set_up.h"

SDL_Surface* screen = nullptr;
Uint32 colour_white = 0;
Uint32 colour_black = 0;

namespace {

// The surface SDL_SetVideoMode returned. It differs from screen only when the program draws
// into a surface of its own.
SDL_Surface* video_surface = nullptr;

constexpr int BITS_PER_PIXEL = 32;
constexpr int BYTES_PER_PIXEL = 4;

[[noreturn]] void fail_set_up(const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, SDL_GetError());
    std::exit(1);
}

// Whether the drawing code can write into the video surface as it stands: exactly 800x600
// 32-bit pixels, no locking, rows exactly 4*w bytes apart, and content kept across SDL_Flip (a
// real page flip swaps buffers).
bool can_draw_directly(const SDL_Surface* video) {
    const bool page_flipping = (video->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF;
    return video->w == SCREEN_WIDTH && video->h == SCREEN_HEIGHT && !SDL_MUSTLOCK(video) &&
           video->format->BitsPerPixel == BITS_PER_PIXEL &&
           video->pitch == BYTES_PER_PIXEL * video->w && !page_flipping;
}

}  // namespace

void open_window(bool force_own_surface) {
    prefer_software_presentation();
    refuse_drivers_without_a_window();
    std::atexit(SDL_Quit);
    remember_interrupt_dispositions();
    const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == 0;
    release_display_hold();
    if (!initialised) {
        fail_set_up("cannot initialise SDL video");
    }
    give_back_interrupt_dispositions();
    video_surface = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, BITS_PER_PIXEL,
                                     SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (video_surface == nullptr) {
        fail_set_up("cannot open an 800x600 window");
    }
    screen = video_surface;
    if (force_own_surface || !can_draw_directly(video_surface)) {
        const SDL_PixelFormat* f = video_surface->format;
        const bool same_depth = f->BitsPerPixel == BITS_PER_PIXEL;
        screen = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, BITS_PER_PIXEL,
                                      same_depth ? f->Rmask : 0x00FF0000U,
                                      same_depth ? f->Gmask : 0x0000FF00U,
                                      same_depth ? f->Bmask : 0x000000FFU, 0);
        if (screen == nullptr) {
            fail_set_up("cannot create the drawing surface");
        }
    }
    colour_white = SDL_MapRGB(screen->format, 255, 255, 255);
    colour_black = SDL_MapRGB(screen->format, 0, 0, 0);
}

void clear_page() {
    SDL_FillRect(screen, nullptr, colour_white);
}

void present_page() {
    if (screen != video_surface) {
        SDL_BlitSurface(screen, nullptr, video_surface, nullptr);
    }
    SDL_Flip(video_surface);
}

void wait_key_or_quit() {
    SDL_Event event;
    for (;;) {
        if (SDL_WaitEvent(&event) == 0) {
            return;
        }
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
            return;
        }
    }
}
