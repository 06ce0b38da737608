/*
 * Turns an SDL surface into a Page of 0xRRGGBB values, row by row from the top left.
 * page_from_surface finds each pixel's bytes, read_pixel joins them into one raw value, and
 * SDL_GetRGB decodes that value through the surface's own format, so masks and palettes need no
 * handling here.
 */
#include "page_capture.h"

#include <SDL.h>

#include <cstring>

namespace {

// A pixel's value from its bytes; 24-bit pixels are stored in the machine's byte order like the
// others, so their three bytes are read in that order too.
Uint32 read_pixel(const Uint8* bytes, int bytes_per_pixel) {
    switch (bytes_per_pixel) {
        case 1:
            return bytes[0];
        case 2: {
            Uint16 value = 0;
            // Copied rather than read through a cast pointer, because a row may start at an
            // address not aligned for Uint16.
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
        case 3:
            if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
                return static_cast<Uint32>(bytes[0]) << 16 | static_cast<Uint32>(bytes[1]) << 8 |
                       bytes[2];
            }
            // Little-endian: the bytes 56 34 12 (hex) give 0x123456.
            return static_cast<Uint32>(bytes[2]) << 16 | static_cast<Uint32>(bytes[1]) << 8 |
                   bytes[0];
        default: {
            Uint32 value = 0;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
    }
}

}  // namespace

Page page_from_surface(SDL_Surface* surface) {
    Page page;
    page.width = surface->w;
    page.height = surface->h;
    page.rgb.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    const bool must_lock = SDL_MUSTLOCK(surface);
    // The lock must come before surface->pixels is read, since the pointer may only be valid while
    // it is held.
    if (must_lock) {
        SDL_LockSurface(surface);
    }
    const int bytes_per_pixel = surface->format->BytesPerPixel;
    const auto* first_row = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width times bytes_per_pixel.
        const Uint8* row = first_row + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8 red = 0;
            Uint8 green = 0;
            Uint8 blue = 0;
            SDL_GetRGB(
                read_pixel(row + static_cast<std::size_t>(x * bytes_per_pixel), bytes_per_pixel),
                surface->format, &red, &green, &blue);
            page.rgb.push_back(static_cast<std::uint32_t>(red) << 16 |
                               static_cast<std::uint32_t>(green) << 8 | blue);
        }
    }
    if (must_lock) {
        SDL_UnlockSurface(surface);
    }
    return page;
}
