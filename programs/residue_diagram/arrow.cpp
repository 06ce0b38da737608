#include "residue_diagram/arrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "raster/line.h"
#include "wrap32/wrap32.h"

namespace residue_diagram {

namespace {

constexpr float BARB_LENGTH = 10.0F;
// pi/6 rounded to single precision, 0.52359879016876220703125, slightly more than 30 degrees;
// its sine and cosine are taken in double from this rounded value.
constexpr float BARB_ANGLE = static_cast<float>(std::numbers::pi / 6.0);
constexpr double START_WEIGHT = 0.01;
constexpr double END_WEIGHT = 0.99;

}  // namespace

ArrowHead arrow_head(int x1, int y1, int x2, int y2) {
    ArrowHead head{};
    const int dx = wrap_sub(x2, x1);
    const int dy = wrap_sub(y2, y1);
    const int squared_length = wrap_add(wrap_mul(dx, dx), wrap_mul(dy, dy));
    head.length = static_cast<float>(std::sqrt(static_cast<double>(squared_length)));

    const double length = head.length;
    head.ux = static_cast<float>(static_cast<double>(BARB_LENGTH) * dx / length);
    head.uy = static_cast<float>(static_cast<double>(BARB_LENGTH) * dy / length);

    // With the double weights the exact 0.01*100 + 0.99*200 lies just below 199; rounded to
    // single precision here it is 199 however wide the sum was carried, which puts the head of
    // the arrow (100, 100) -> (200, 200) on 199 and not on 198.
    head.px = static_cast<float>(START_WEIGHT * x1 + END_WEIGHT * x2);
    head.py = static_cast<float>(START_WEIGHT * y1 + END_WEIGHT * y2);
    head.head_x = static_cast<int>(head.px);
    head.head_y = static_cast<int>(head.py);

    const double ux = head.ux;
    const double uy = head.uy;
    const float angles[2] = {BARB_ANGLE, -BARB_ANGLE};
    for (int i = 0; i < 2; ++i) {
        const double cos_angle = std::cos(static_cast<double>(angles[i]));
        const double sin_angle = std::sin(static_cast<double>(angles[i]));
        // Rounded to single precision before it is subtracted: 10*sin(theta0) is 5.00000012 in
        // double but exactly 5 in single precision, which keeps the barbs of a horizontal shaft
        // exactly 5 rows off it.
        head.rx[i] = static_cast<float>(ux * cos_angle - uy * sin_angle);
        head.ry[i] = static_cast<float>(ux * sin_angle + uy * cos_angle);
        // The difference itself is truncated, without a rounding to single precision first.
        head.barb_x[i] =
            static_cast<int>(static_cast<double>(head.px) - static_cast<double>(head.rx[i]));
        head.barb_y[i] =
            static_cast<int>(static_cast<double>(head.py) - static_cast<double>(head.ry[i]));
    }
    return head;
}

ArrowBox arrow_box(int x1, int y1, int x2, int y2) {
    int left = std::min(x1, x2);
    int right = std::max(x1, x2);
    int top = std::min(y1, y2);
    int bottom = std::max(y1, y2);
    if (x1 != x2 || y1 != y2) {
        const ArrowHead head = arrow_head(x1, y1, x2, y2);
        for (int i = 0; i < 2; ++i) {
            left = std::min({left, head.head_x, head.barb_x[i]});
            right = std::max({right, head.head_x, head.barb_x[i]});
            top = std::min({top, head.head_y, head.barb_y[i]});
            bottom = std::max({bottom, head.head_y, head.barb_y[i]});
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

void draw_arrow(int x1, int y1, int x2, int y2, Uint32 colour) {
    draw_line(x1, y1, x2, y2, colour);
    if (x1 == x2 && y1 == y2) {
        // No direction to turn: the barbs would be 0/0, so the arrow is its one shaft pixel.
        return;
    }
    const ArrowHead head = arrow_head(x1, y1, x2, y2);
    for (int i = 0; i < 2; ++i) {
        draw_line(head.head_x, head.head_y, head.barb_x[i], head.barb_y[i], colour);
    }
}

}  // namespace residue_diagram
