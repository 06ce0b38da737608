// An off-screen 800x600 32-bit page that the raster operations draw into, in place of a window.
#pragma once

#include <SDL.h>

#include <set>
#include <utility>

using PointSet = std::set<std::pair<int, int>>;  // (x, y) pixels

inline constexpr Uint32 BACKGROUND = 0;
inline constexpr Uint32 INK = 0x00ABCDEF;

// Makes screen point at a fresh page of exactly 800x600 pixels (so that AddressSanitizer sees
// any store beyond it), all BACKGROUND, for the lifetime of the object.
class Offscreen {
public:
    Offscreen();
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    void clear();
    // Every pixel that is not BACKGROUND. Each of them must be INK: one of another colour fails
    // the test, with its place and colour.
    PointSet inked() const;

    // The same for the w by h rectangle whose top-left pixel is (x, y), to keep loops that draw
    // many small shapes fast.
    void clear_within(int x, int y, int w, int h);
    PointSet inked_within(int x, int y, int w, int h) const;

private:
    SDL_Surface* surface_;
};

// The points of s moved by (dx, dy).
PointSet shifted(const PointSet& s, int dx, int dy);
