// Filled discs and circle outlines, clipped point by point to the 800 by 600 page.
//
// Both walk one quarter of the shape as a 4-connected path of offsets (a, b) from (0, r) to
// (r, 0): each step moves one pixel sideways or one towards the centre row, whichever leaves the
// smaller |a^2 + b^2 - r^2|, a tie stepping towards the centre row. The path is mirrored four
// ways. Points off the page are skipped; a negative radius draws nothing.
#pragma once

#include <SDL.h>

// Fills, on every row the path reaches, the span from cx - a to cx + a (radius 2 gives the
// 21-pixel dot: spans of half-width 2, 2, 1 on rows 0, +-1, +-2).
void fill_disc(int cx, int cy, int r, Uint32 colour);

// Sets the path's points mirrored four ways: a staircase outline whose neighbouring pixels
// always share an edge (radius 1 gives the five-pixel plus, centre included).
void draw_circle(int cx, int cy, int r, Uint32 colour);
