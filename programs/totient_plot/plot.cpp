#include "totient_plot/plot.h"

namespace totient_plot {

// Each page sets both before it draws.
float x_scale = 0.0F;
float y_scale = 0.0F;

// Widened to double before the product: rounding the product or the difference to single
// precision would lose the scale's excess over 0.15 and put some points one row lower.
int map_x(int n) {
    return static_cast<int>(ORIGIN_X + n * static_cast<double>(x_scale));
}

int map_y(int v) {
    return static_cast<int>(ORIGIN_Y - v * static_cast<double>(y_scale));
}

}  // namespace totient_plot
