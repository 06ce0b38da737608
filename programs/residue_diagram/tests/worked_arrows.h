// Worked arrows: the head point and both barb ends of each, as the arrow's rules place them, the
// same computed by the rule for any arrow, and the pixels of a stroke in closed form.
#pragma once

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <ostream>
#include <vector>

#include "line_pixels.h"

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

inline void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

struct WorkedArrow {
    Point from;
    Point to;
    Point head;
    Point plus_barb;   // far end of the barb turned by +theta0
    Point minus_barb;  // far end of the barb turned by -theta0
};

// Shafts along both axes in both directions, a diagonal, a slope, and two shafts shorter than the
// barbs, whose barbs reach behind the start; the shaft of length 1 has its head on its start.
inline const WorkedArrow ARROW_TABLE[] = {
    {{35, 50}, {145, 50}, {143, 50}, {135, 45}, {135, 55}},
    {{145, 50}, {35, 50}, {36, 50}, {44, 55}, {44, 45}},
    {{400, 300}, {400, 310}, {400, 309}, {405, 301}, {395, 301}},
    {{400, 300}, {400, 290}, {400, 290}, {395, 298}, {405, 298}},
    {{100, 100}, {200, 200}, {199, 199}, {196, 189}, {189, 196}},
    {{35, 70}, {145, 130}, {143, 129}, {138, 120}, {133, 129}},
    {{100, 100}, {105, 100}, {104, 100}, {96, 95}, {96, 105}},
    {{100, 100}, {101, 100}, {100, 100}, {92, 95}, {92, 105}},
};

// The diagram's twelve arrows, n = 0 to 11, from (35, 20n + 50) to (145, 20r + 50).
inline const WorkedArrow DIAGRAM_ARROWS[] = {
    {{35, 50}, {145, 50}, {143, 50}, {135, 45}, {135, 55}},
    {{35, 70}, {145, 130}, {143, 129}, {138, 120}, {133, 129}},
    {{35, 90}, {145, 210}, {143, 208}, {141, 199}, {134, 205}},
    {{35, 110}, {145, 230}, {143, 228}, {141, 219}, {134, 225}},
    {{35, 130}, {145, 70}, {143, 70}, {133, 70}, {138, 79}},
    {{35, 150}, {145, 150}, {143, 150}, {135, 145}, {135, 155}},
    {{35, 170}, {145, 170}, {143, 170}, {135, 165}, {135, 175}},
    {{35, 190}, {145, 250}, {143, 249}, {138, 240}, {133, 249}},
    {{35, 210}, {145, 90}, {143, 91}, {134, 94}, {141, 100}},
    {{35, 230}, {145, 110}, {143, 111}, {134, 114}, {141, 120}},
    {{35, 250}, {145, 190}, {143, 190}, {133, 190}, {138, 199}},
    {{35, 270}, {145, 270}, {143, 270}, {135, 265}, {135, 275}},
};

// pi/6 in single precision, as the arrow turns its barbs.
inline constexpr double THETA0 = 0.52359879016876220703125;

// The head point and barb ends by the arrow's rule, computed here on its own: every value carried
// in long double, and rounded to single precision at L, (ux, uy), (px, py) and (rx, ry) when
// round_to_single is set. Without those roundings the result depends on how wide the values are
// carried; with them it does not.
inline WorkedArrow arrow_by_rule(Point from, Point to, bool round_to_single) {
    static_assert(std::numeric_limits<long double>::digits >= 64);
    const auto rounded = [round_to_single](long double value) {
        return round_to_single ? static_cast<long double>(static_cast<float>(value)) : value;
    };
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const long double length = rounded(std::sqrt(static_cast<long double>(dx * dx + dy * dy)));
    const long double ux = rounded(10.0L * dx / length);
    const long double uy = rounded(10.0L * dy / length);
    const long double start_weight = 0.01;
    const long double end_weight = 0.99;
    const long double px = rounded(start_weight * from.x + end_weight * to.x);
    const long double py = rounded(start_weight * from.y + end_weight * to.y);
    WorkedArrow arrow{from, to, {static_cast<int>(px), static_cast<int>(py)}, {}, {}};
    for (const long double theta :
         {static_cast<long double>(THETA0), -static_cast<long double>(THETA0)}) {
        const long double rx = rounded(ux * std::cos(theta) - uy * std::sin(theta));
        const long double ry = rounded(ux * std::sin(theta) + uy * std::cos(theta));
        (theta > 0 ? arrow.plus_barb : arrow.minus_barb) =
            Point{static_cast<int>(px - rx), static_cast<int>(py - ry)};
    }
    return arrow;
}

// The two tables together.
inline std::vector<WorkedArrow> all_worked_arrows() {
    std::vector<WorkedArrow> arrows(std::begin(ARROW_TABLE), std::end(ARROW_TABLE));
    arrows.insert(arrows.end(), std::begin(DIAGRAM_ARROWS), std::end(DIAGRAM_ARROWS));
    return arrows;
}

// The pixels of the line from a to b in the order they are set, from the line's closed form.
inline std::vector<Point> line_pixels(Point a, Point b) {
    std::vector<Point> pixels;
    for (const auto& [x, y] : line_pixels(a.x, a.y, b.x, b.y)) {
        pixels.push_back(Point{x, y});
    }
    return pixels;
}

// The pixels of the arrow's three strokes: the shaft, then each barb from the head point.
inline std::vector<Point> arrow_pixels(const WorkedArrow& arrow) {
    std::vector<Point> pixels = line_pixels(arrow.from, arrow.to);
    for (const Point end : {arrow.plus_barb, arrow.minus_barb}) {
        const std::vector<Point> barb = line_pixels(arrow.head, end);
        pixels.insert(pixels.end(), barb.begin(), barb.end());
    }
    return pixels;
}
