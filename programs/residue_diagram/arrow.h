// Arrows: a shaft and two 10-pixel barbs at 30 degrees, drawn with draw_line.
#pragma once

#include <SDL.h>

namespace residue_diagram {

// The head of an arrow and the working values that place it, each rounded to single precision
// where it is named here; everything between those roundings is computed in double.
struct ArrowHead {
    float length;              // L, the shaft's length
    float ux, uy;              // the shaft's direction scaled to 10 pixels: 10*dx / L, 10*dy / L
    float px, py;              // 0.01 of the start plus 0.99 of the end
    int head_x, head_y;        // (px, py) truncated toward zero: where both barbs leave from
    float rx[2], ry[2];        // (ux, uy) turned by +theta0 ([0]) and by -theta0 ([1])
    int barb_x[2], barb_y[2];  // the barbs' far ends, px - rx and py - ry truncated toward zero
};

// The head of the arrow from (x1, y1) to (x2, y2), theta0 being pi/6 rounded to single precision.
// The two points must differ (a zero length has no direction), and dx*dx + dy*dy must fit in a
// 32-bit int.
ArrowHead arrow_head(int x1, int y1, int x2, int y2);

// The extent of the pixels draw_arrow(x1, y1, x2, y2, ...) sets: each of its strokes sets both of
// its end points and stays within the box they span, so the arrow covers the box spanned by the
// start, the end, the head point and both barb ends; for coinciding points, the one pixel.
struct ArrowBox {
    int x;
    int y;
    int width;
    int height;
};
ArrowBox arrow_box(int x1, int y1, int x2, int y2);

// Draws the shaft from (x1, y1) to (x2, y2), then the barb turned by +theta0 and then the one
// turned by -theta0, each from the head point to its far end: three draw_line calls in that
// order. The barbs lie 10 pixels back from a point 1% short of the end, so they may reach behind
// the start of a short shaft. Nothing is clipped: the caller keeps all three strokes on the page.
// When the two points coincide only the shaft's single pixel is drawn, without barbs.
void draw_arrow(int x1, int y1, int x2, int y2, Uint32 colour);

}  // namespace residue_diagram
