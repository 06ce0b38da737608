#include "raster/line.h"

#include <cstdlib>

#include "raster/surface.h"

void draw_line(int x1, int y1, int x2, int y2, Uint32 colour) {
    put_pixel(x1, y1, colour);
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    int x = x1;
    int y = y1;

    if (dx == 0) {
        for (int i = 0; i < ady; ++i) {
            y += sy;
            put_pixel(x1, y, colour);
        }
    } else if (dy == 0) {
        for (int i = 0; i < adx; ++i) {
            x += sx;
            put_pixel(x, y1, colour);
        }
    } else if (adx == ady) {
        for (int i = 0; i < adx; ++i) {
            x += sx;
            y += sy;
            put_pixel(x, y, colour);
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
            put_pixel(x, y, colour);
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
            put_pixel(x, y, colour);
        }
    }
}
