#include "raster/disc.h"

#include <cstdlib>

#include "raster/surface.h"

namespace {

void plot_clipped(int x, int y, Uint32 colour) {
    // One unsigned comparison covers both x < 0 and x >= SCREEN_WIDTH.
    if (static_cast<unsigned>(x) < static_cast<unsigned>(SCREEN_WIDTH) && y >= 0 &&
        y < SCREEN_HEIGHT) {
        put_pixel(x, y, colour);
    }
}

// Fills the span from left to right on row y, skipping the points off the page. Clamping the
// span's ends skips exactly the points that a test of each point would skip.
void fill_span_clipped(int left, int right, int y, Uint32 colour) {
    if (y < 0 || y >= SCREEN_HEIGHT) {
        return;
    }
    const int first = left < 0 ? 0 : left;
    const int last = right >= SCREEN_WIDTH ? SCREEN_WIDTH - 1 : right;
    for (int x = first; x <= last; ++x) {
        put_pixel(x, y, colour);
    }
}

// Walks the quarter path from (0, r) to (r, 0) and calls after_step(a, b) after every step. E is
// a^2 + b^2 - r^2, kept up to date by additions.
template <typename AfterStep>
void walk_quarter(int r, AfterStep after_step) {
    int a = 0;
    int b = r;
    int e = 0;
    while (b > 0) {
        const int e_sideways = e + 2 * a + 1;
        const int e_inwards = e - 2 * b + 1;
        // A tie goes towards the centre row; that is what keeps (4, 4) off the radius-5 path.
        if (std::abs(e_sideways) < std::abs(e_inwards)) {
            ++a;
            e = e_sideways;
        } else {
            --b;
            e = e_inwards;
        }
        after_step(a, b);
    }
}

}  // namespace

void fill_disc(int cx, int cy, int r, Uint32 colour) {
    if (r < 0) {
        return;
    }
    plot_clipped(cx, cy + r, colour);
    plot_clipped(cx, cy - r, colour);
    walk_quarter(r, [&](int a, int b) {
        fill_span_clipped(cx - a, cx + a, cy + b, colour);
        fill_span_clipped(cx - a, cx + a, cy - b, colour);
    });
    plot_clipped(cx + r, cy, colour);
    plot_clipped(cx - r, cy, colour);
}

void draw_circle(int cx, int cy, int r, Uint32 colour) {
    if (r < 0) {
        return;
    }
    plot_clipped(cx, cy + r, colour);
    plot_clipped(cx, cy - r, colour);
    walk_quarter(r, [&](int a, int b) {
        plot_clipped(cx + a, cy + b, colour);
        plot_clipped(cx + a, cy - b, colour);
        plot_clipped(cx - a, cy + b, colour);
        plot_clipped(cx - a, cy - b, colour);
    });
    plot_clipped(cx + r, cy, colour);
    plot_clipped(cx - r, cy, colour);
}
