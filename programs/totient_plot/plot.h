// Where a value of n is drawn on the page: the scales of the current page and the mapping.
#pragma once

namespace totient_plot {

// The corner where the two axes meet; larger values are drawn higher, as y grows downwards.
inline constexpr int ORIGIN_X = 30;
inline constexpr int ORIGIN_Y = 590;

// Pixels per unit of n and per unit of the plotted value. They are single precision on purpose:
// the running-sum page's 0.15f is slightly more than 0.15, which lifts some points by one row.
extern float x_scale;
extern float y_scale;

// ORIGIN_X + n * x_scale, computed in double from the scale as it stands, truncated toward zero.
int map_x(int n);

// ORIGIN_Y - v * y_scale, computed in double from the scale as it stands, truncated toward zero.
int map_y(int v);

}  // namespace totient_plot
