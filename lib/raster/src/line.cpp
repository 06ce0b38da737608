/*
 * Draws by handing walk_line an unchecked pixel store; nothing here clips.
 */
#include "raster/line.h"

#include "raster/surface.h"

void draw_line(int x1, int y1, int x2, int y2, Uint32 colour) {
    walk_line(x1, y1, x2, y2, [colour](int x, int y) { put_pixel(x, y, colour); });
}
