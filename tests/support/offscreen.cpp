/*
 * Puts a software surface where the raster code expects the window, by pointing screen at it, and
 * reads the result back as a set of points. A test clears the page, draws through screen, then
 * asks which pixels are inked. Sets make shapes comparable whatever order they were drawn in.
 */
#include "offscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "raster/surface.h"

Offscreen::Offscreen()
    : surface_(SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0x00FF0000U,
                                    0x0000FF00U, 0x000000FFU, 0)) {
    // inked_within finds a pixel at y * SCREEN_WIDTH + x, which holds only when rows have no
    // padding: 4 bytes times 800 is a pitch of 3200.
    if (surface_ == nullptr || surface_->pitch != 4 * SCREEN_WIDTH) {
        std::abort();
    }
    screen = surface_;
    clear();
}

Offscreen::~Offscreen() {
    screen = nullptr;
    SDL_FreeSurface(surface_);
}

void Offscreen::clear() {
    SDL_FillRect(surface_, nullptr, BACKGROUND);
}

PointSet Offscreen::inked() const {
    return inked_within(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

void Offscreen::clear_within(int x, int y, int w, int h) {
    SDL_Rect box{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                 static_cast<Uint16>(h)};
    SDL_FillRect(surface_, &box, BACKGROUND);
}

PointSet Offscreen::inked_within(int x0, int y0, int w, int h) const {
    PointSet points;
    const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Uint32 value = pixels[y * SCREEN_WIDTH + x];
            if (value != BACKGROUND) {
                // A wrong colour is reported without stopping the scan, and its point still joins
                // the set.
                EXPECT_EQ(value, INK) << "at (" << x << ", " << y << ")";
                points.insert({x, y});
            }
        }
    }
    return points;
}

PointSet shifted(const PointSet& s, int dx, int dy) {
    PointSet moved;
    for (const auto& [x, y] : s) {
        moved.insert({x + dx, y + dy});
    }
    return moved;
}
