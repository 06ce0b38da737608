// The pieces of SDL 1.2 that the browser's SDL lacks or does on its canvas alone, for the surfaces
// of this layer: an error message that SDL_SetError keeps and SDL_GetError returns, releasing
// them, and a blit that honours their colour key. The browser's SDL stores no colour key and
// blits canvas onto canvas, which would both paint a label's background and miss the page, whose
// pixels live in memory while the program draws (see the raster library's page cycle).
#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <new>
#include <unordered_set>

#include "surfaces_web.h"

namespace {

constexpr int PALETTE_SIZE = 256;

struct PaletteSurface {
    SDL_Surface surface{};
    SDL_PixelFormat format{};
    SDL_Palette palette{};
    SDL_Color colours[PALETTE_SIZE]{};
    bool keyed = false;
    Uint8 key = 0;
    Uint8* pixels = nullptr;
};

// The surfaces of this layer that are alive; every other surface is the browser SDL's own.
std::unordered_set<SDL_Surface*>& own_surfaces() {
    static std::unordered_set<SDL_Surface*> surfaces;
    return surfaces;
}

PaletteSurface* own(SDL_Surface* surface) {
    if (surface == nullptr || own_surfaces().count(surface) == 0) {
        return nullptr;
    }
    return reinterpret_cast<PaletteSurface*>(surface);
}

char error_message[1024] = "";

// The browser SDL's own handling of its canvas surfaces.
EM_JS(int, canvas_blit,
      (SDL_Surface * from, const SDL_Rect* from_rect, SDL_Surface* to, SDL_Rect* to_rect),
      { return SDL.blitSurface(from, from_rect, to, to_rect, false); });
EM_JS(void, canvas_free, (SDL_Surface * surface), { SDL.freeSurface(surface); });

// Clips the blit of a from_w by from_h source at (x, y) to the destination's clip rectangle;
// false when nothing is left. On return x, y, w, h are the destination area and sx, sy where it
// starts in the source.
bool clip_blit(const SDL_Rect& clip, int& sx, int& sy, int& x, int& y, int& w, int& h) {
    if (x < clip.x) {
        sx += clip.x - x;
        w -= clip.x - x;
        x = clip.x;
    }
    if (y < clip.y) {
        sy += clip.y - y;
        h -= clip.y - y;
        y = clip.y;
    }
    if (x + w > clip.x + clip.w) {
        w = clip.x + clip.w - x;
    }
    if (y + h > clip.y + clip.h) {
        h = clip.y + clip.h - y;
    }
    return w > 0 && h > 0;
}

}  // namespace

SDL_Surface* create_palette_surface(int width, int height) {
    auto* made = new (std::nothrow) PaletteSurface();
    const int pitch = (width + 3) & ~3;
    if (made == nullptr) {
        return nullptr;
    }
    made->pixels = new (std::nothrow) Uint8[static_cast<std::size_t>(pitch * height)]();
    if (made->pixels == nullptr) {
        delete made;
        return nullptr;
    }
    made->palette.ncolors = PALETTE_SIZE;
    made->palette.colors = made->colours;
    made->palette.refcount = 1;
    made->format.palette = &made->palette;
    made->format.BitsPerPixel = 8;
    made->format.BytesPerPixel = 1;
    made->format.refcount = 1;
    made->surface.format = &made->format;
    made->surface.w = width;
    made->surface.h = height;
    made->surface.pitch = pitch;
    made->surface.pixels = made->pixels;
    made->surface.clip_rect = {0, 0, width, height};
    made->surface.refcount = 1;
    own_surfaces().insert(&made->surface);
    return &made->surface;
}

void set_palette_key(SDL_Surface* surface, Uint8 key) {
    PaletteSurface* made = own(surface);
    if (made != nullptr) {
        made->keyed = true;
        made->key = key;
        made->surface.flags |= SDL_SRCCOLORKEY;
    }
}

extern "C" {

void SDL_SetError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(error_message, sizeof error_message, format, arguments);
    va_end(arguments);
}

const char* SDL_GetError(void) {
    return error_message;
}

void SDL_FreeSurface(SDL_Surface* surface) {
    PaletteSurface* made = own(surface);
    if (made == nullptr) {
        if (surface != nullptr) {
            canvas_free(surface);
        }
        return;
    }
    if (--made->surface.refcount > 0) {
        return;
    }
    own_surfaces().erase(surface);
    delete[] made->pixels;
    delete made;
}

// Copies the source's pixels, or those of from_rect, to to_rect's x and y on the destination (the
// top-left corner without one), clipped to the destination's clip rectangle; to_rect receives
// the area written, as in SDL 1.2. A source of this layer goes onto a 32-bit destination in
// memory, each palette colour mapped for the destination's format and keyed pixels left out.
int SDL_UpperBlit(SDL_Surface* from, const SDL_Rect* from_rect, SDL_Surface* to,
                  SDL_Rect* to_rect) {
    PaletteSurface* source = own(from);
    if (source == nullptr) {
        return canvas_blit(from, from_rect, to, to_rect);
    }
    if (to == nullptr || to->pixels == nullptr || to->format->BytesPerPixel != 4) {
        SDL_SetError("A palette surface can only be blitted onto a 32-bit surface in memory");
        return -1;
    }
    int sx = from_rect != nullptr ? from_rect->x : 0;
    int sy = from_rect != nullptr ? from_rect->y : 0;
    int w = from_rect != nullptr ? from_rect->w : from->w;
    int h = from_rect != nullptr ? from_rect->h : from->h;
    int x = to_rect != nullptr ? to_rect->x : 0;
    int y = to_rect != nullptr ? to_rect->y : 0;
    const bool visible = clip_blit(to->clip_rect, sx, sy, x, y, w, h);
    if (to_rect != nullptr) {
        *to_rect = {x, y, visible ? w : 0, visible ? h : 0};
    }
    if (!visible) {
        return 0;
    }
    Uint32 mapped[PALETTE_SIZE];
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        const SDL_Color& c = source->colours[i];
        mapped[i] = SDL_MapRGB(to->format, c.r, c.g, c.b);
    }
    for (int row = 0; row < h; ++row) {
        const Uint8* in = source->pixels + static_cast<std::size_t>((sy + row) * from->pitch + sx);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                              static_cast<std::size_t>((y + row) * to->pitch)) +
                    x;
        for (int column = 0; column < w; ++column) {
            if (!source->keyed || in[column] != source->key) {
                out[column] = mapped[in[column]];
            }
        }
    }
    return 0;
}

}  // extern "C"
