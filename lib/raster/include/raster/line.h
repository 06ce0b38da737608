// Straight lines between two points of the page, in integer arithmetic.
#pragma once

#include <SDL.h>

// Sets the N + 1 pixels of the segment from (x1, y1) to (x2, y2), N being the larger of |dx| and
// |dy|, in order from the start point; both end points are set. The k-th pixel lies k steps
// along the major axis and floor(k*m/N) steps along the minor axis (m the smaller of |dx| and
// |dy|): the minor offset is truncated, never rounded, so drawing B to A gives other pixels than
// A to B (ceil instead of floor). No clipping: both end points must lie on the page.
void draw_line(int x1, int y1, int x2, int y2, Uint32 colour);
