// Straight lines between two points of the page, in integer arithmetic.
#pragma once

#include <SDL.h>

#include <cstdlib>

// Sets the N + 1 pixels of the segment from (x1, y1) to (x2, y2), N being the larger of |dx| and
// |dy|, in order from the start point; both end points are set. The k-th pixel lies k steps
// along the major axis and floor(k*m/N) steps along the minor axis (m the smaller of |dx| and
// |dy|): the minor offset is truncated, never rounded, so drawing B to A gives other pixels than
// A to B (ceil instead of floor). No clipping: both end points must lie on the page.
void draw_line(int x1, int y1, int x2, int y2, Uint32 colour);

// Calls visit(x, y) for the pixels of draw_line(x1, y1, x2, y2, ...), in the order it sets them
// and once each, the start point first even when the two points coincide: draw_line is this walk
// with put_pixel as the visit, so what a test records here is what draw_line stores. Additions,
// subtractions and comparisons only; being a template, it is compiled into the caller's loop
// together with the visit.
template <typename Visit>
void walk_line(int x1, int y1, int x2, int y2, Visit visit) {
    visit(x1, y1);
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    int x = x1;
    int y = y1;

    // The vertical, horizontal and diagonal cases give the points of the general stepper below,
    // without its error test.
    if (dx == 0) {
        for (int i = 0; i < ady; ++i) {
            y += sy;
            visit(x1, y);
        }
    } else if (dy == 0) {
        for (int i = 0; i < adx; ++i) {
            x += sx;
            visit(x, y1);
        }
    } else if (adx == ady) {
        for (int i = 0; i < adx; ++i) {
            x += sx;
            y += sy;
            visit(x, y);
        }
    } else if (adx > ady) {
        // The error starts at 0, not at half the major length: the minor coordinate lags the
        // ideal line by the truncated offset, which is what makes A->B differ from B->A.
        int error = 0;
        for (int i = 0; i < adx; ++i) {
            error += ady;
            x += sx;
            if (error >= adx) {
                error -= adx;
                y += sy;
            }
            visit(x, y);
        }
    } else {
        int error = 0;
        for (int i = 0; i < ady; ++i) {
            error += adx;
            y += sy;
            if (error >= ady) {
                error -= ady;
                x += sx;
            }
            visit(x, y);
        }
    }
}
