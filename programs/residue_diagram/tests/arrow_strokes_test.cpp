// The strokes draw_arrow asks draw_line for, in order, recorded by a draw_line of the test's own
// that this program is linked with in place of the raster toolkit's.
#include <gtest/gtest.h>

#include <vector>

#include "raster/line.h"
#include "residue_diagram/arrow.h"
#include "worked_arrows.h"

using namespace residue_diagram;

namespace {

struct Stroke {
    Point from;
    Point to;
    Uint32 colour;
    bool operator==(const Stroke&) const = default;
};

std::vector<Stroke> strokes;

constexpr Uint32 COLOUR = 0x00123456;

void PrintTo(const Stroke& s, std::ostream* out) {
    *out << "(" << s.from.x << ", " << s.from.y << ") -> (" << s.to.x << ", " << s.to.y << ") in "
         << s.colour;
}

TEST(DrawArrowStrokes, ShaftThenPlusBarbThenMinusBarbForEveryWorkedArrow) {
    for (const WorkedArrow& a : all_worked_arrows()) {
        strokes.clear();
        draw_arrow(a.from.x, a.from.y, a.to.x, a.to.y, COLOUR);
        const std::vector<Stroke> expected{
            {a.from, a.to, COLOUR}, {a.head, a.plus_barb, COLOUR}, {a.head, a.minus_barb, COLOUR}};
        EXPECT_EQ(strokes, expected);
    }
}

TEST(DrawArrowStrokes, ZeroLengthArrowIsOnlyItsShaft) {
    const Point points[] = {{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}};
    for (const Point p : points) {
        strokes.clear();
        draw_arrow(p.x, p.y, p.x, p.y, COLOUR);
        EXPECT_EQ(strokes, (std::vector<Stroke>{{p, p, COLOUR}}));
    }
}

}  // namespace

void draw_line(int x1, int y1, int x2, int y2, Uint32 colour) {
    strokes.push_back({{x1, y1}, {x2, y2}, colour});
}
