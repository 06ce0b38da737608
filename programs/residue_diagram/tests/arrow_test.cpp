// draw_arrow's geometry against the worked arrows, and its pixels against the closed form of its
// three strokes, on an off-screen page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "offscreen.h"
#include "raster/surface.h"
#include "residue_diagram/arrow.h"
#include "worked_arrows.h"

using namespace residue_diagram;

namespace {

PointSet as_set(const std::vector<Point>& pixels) {
    PointSet points;
    for (const Point p : pixels) {
        points.insert({p.x, p.y});
    }
    return points;
}

std::string describe(const WorkedArrow& a) {
    std::ostringstream text;
    text << "arrow (" << a.from.x << ", " << a.from.y << ") to (" << a.to.x << ", " << a.to.y
         << ")";
    return text.str();
}

TEST(ArrowHead, PlacesTheHeadAndBothBarbEndsOfEveryWorkedArrow) {
    for (const WorkedArrow& a : all_worked_arrows()) {
        const ArrowHead head = arrow_head(a.from.x, a.from.y, a.to.x, a.to.y);
        EXPECT_EQ((Point{head.head_x, head.head_y}), a.head) << describe(a);
        EXPECT_EQ((Point{head.barb_x[0], head.barb_y[0]}), a.plus_barb) << describe(a);
        EXPECT_EQ((Point{head.barb_x[1], head.barb_y[1]}), a.minus_barb) << describe(a);
    }
}

TEST(ArrowHead, RoundsToSinglePrecisionAtEachNamedValue) {
    // The arrow from (35, 70) to (145, 130): dx = 110, dy = 60, a squared length of 15700.
    const ArrowHead head = arrow_head(35, 70, 145, 130);
    EXPECT_EQ(head.length, static_cast<float>(std::sqrt(15700.0)));
    EXPECT_NEAR(head.length, 125.29964, 0.000005);
    EXPECT_EQ(head.ux, 8.7789555F);
    EXPECT_EQ(head.uy, 4.7885213F);
    EXPECT_EQ(head.px, 143.9F);
    EXPECT_EQ(head.py, 129.4F);
    EXPECT_EQ(head.rx[0], 5.2085376F);
    EXPECT_EQ(head.ry[0], 8.5364590F);
    EXPECT_EQ(head.rx[1], 9.9970589F);
    EXPECT_EQ(head.ry[1], -0.24249679F);
}

TEST(ArrowHead, HeadOfTheDiagonalLandsOn199BecauseOfTheSinglePrecisionRounding) {
    // With the double constants the exact value is just short of 199 (a rounding to double
    // happens to give 199 again, a wider sum does not); in single precision it is exactly 199.
    static_assert(std::numeric_limits<long double>::digits >= 64);
    const long double exact =
        static_cast<long double>(0.01) * 100 + static_cast<long double>(0.99) * 200;
    ASSERT_LT(exact, 199.0L);
    ASSERT_EQ(static_cast<int>(exact), 198);
    ASSERT_EQ(static_cast<float>(exact), 199.0F);

    const ArrowHead head = arrow_head(100, 100, 200, 200);
    EXPECT_EQ(head.px, 199.0F);
    EXPECT_EQ(head.py, 199.0F);
    EXPECT_EQ((Point{head.head_x, head.head_y}), (Point{199, 199}));
}

TEST(ArrowHead, BarbsOfAHorizontalShaftEndExactlyFiveRowsOffIt) {
    // 10 sin(theta0) is a little more than 5 in double, exactly 5 in single precision.
    const double barb_rise = 10.0 * std::sin(THETA0);
    ASSERT_GT(barb_rise, 5.0);
    ASSERT_EQ(static_cast<float>(barb_rise), 5.0F);
    ASSERT_EQ(static_cast<float>(std::numbers::pi / 6.0), static_cast<float>(THETA0));
    // Unrounded, the barb above the head of row 0's arrow would end at row 44.
    ASSERT_EQ(static_cast<int>(50.0 - barb_rise), 44);

    struct Shaft {
        Point from;
        Point to;
    };
    // Long and short, in both directions; +theta0 turns a rightward barb up, a leftward one down.
    const Shaft shafts[] = {
        {{35, 50}, {145, 50}}, {{145, 50}, {35, 50}},    {{10, 300}, {790, 300}},
        {{790, 7}, {10, 7}},   {{100, 590}, {102, 590}}, {{400, 20}, {399, 20}},
    };
    for (const Shaft& s : shafts) {
        const ArrowHead head = arrow_head(s.from.x, s.from.y, s.to.x, s.to.y);
        const int above_first = s.to.x > s.from.x ? -5 : 5;
        EXPECT_EQ(head.ry[0], static_cast<float>(-above_first));
        EXPECT_EQ(head.ry[1], static_cast<float>(above_first));
        EXPECT_EQ(head.head_y, s.from.y);
        EXPECT_EQ(head.barb_y[0], s.from.y + above_first) << "from x = " << s.from.x;
        EXPECT_EQ(head.barb_y[1], s.from.y - above_first) << "from x = " << s.from.x;
    }
}

// Arrows whose head point lands one pixel further on only because (px, py) is rounded to single
// precision: 0.01*x1 + 0.99*x2 is a whole number when x1 = x2 (vertical shafts, short ones
// here, down and up, and two shorter than the barbs at the edges of the page), and so is the y
// sum when dy is a multiple of 100 (the near-vertical shafts). Exactly, with the double weights,
// such a sum lies just below the whole number; in double it happens to round back up to it, but
// carried wider it stays below and truncates one lower. Rounded to single precision it is the
// whole number, however wide it was carried. Each row was worked by hand from the rule.
constexpr WorkedArrow HEAD_ROUNDING_ARROWS[] = {
    {{400, 300}, {400, 303}, {400, 302}, {405, 294}, {395, 294}},
    {{400, 300}, {400, 296}, {400, 296}, {395, 304}, {405, 304}},
    {{12, 300}, {12, 292}, {12, 292}, {7, 300}, {17, 300}},
    {{787, 20}, {787, 27}, {787, 26}, {792, 18}, {782, 18}},
    {{20, 50}, {19, 150}, {19, 149}, {24, 140}, {14, 140}},
    {{400, 500}, {401, 300}, {400, 302}, {395, 310}, {405, 310}},
    {{300, 100}, {302, 400}, {301, 397}, {306, 388}, {296, 388}},
};

TEST(DrawArrow, HeadOfVerticalAndNearVerticalShaftsTakesTheSinglePrecisionRounding) {
    Offscreen page;
    for (const WorkedArrow& a : HEAD_ROUNDING_ARROWS) {
        const WorkedArrow by_rule = arrow_by_rule(a.from, a.to, true);
        ASSERT_EQ(by_rule.head, a.head) << describe(a);
        ASSERT_EQ(by_rule.plus_barb, a.plus_barb) << describe(a);
        ASSERT_EQ(by_rule.minus_barb, a.minus_barb) << describe(a);
        // The row guards the rounding: without it the head would be another pixel.
        ASSERT_NE(arrow_by_rule(a.from, a.to, false).head, a.head) << describe(a);

        const ArrowHead head = arrow_head(a.from.x, a.from.y, a.to.x, a.to.y);
        EXPECT_EQ((Point{head.head_x, head.head_y}), a.head) << describe(a);
        page.clear();
        draw_arrow(a.from.x, a.from.y, a.to.x, a.to.y, INK);
        EXPECT_EQ(page.inked(), as_set(arrow_pixels(a))) << describe(a);
    }
}

TEST(DrawArrow, SetsExactlyThePixelsOfItsThreeStrokes) {
    Offscreen page;
    for (const WorkedArrow& a : all_worked_arrows()) {
        page.clear();
        draw_arrow(a.from.x, a.from.y, a.to.x, a.to.y, INK);
        EXPECT_EQ(page.inked(), as_set(arrow_pixels(a))) << describe(a);
    }
}

// The box of an arrow's pixels, by the closed form of its strokes: shafts shorter than the barbs,
// whose barbs reach behind the start (left of it for the rightward shafts of length 1 and 5),
// and the zero-length arrow, which is its one pixel.
TEST(ArrowBox, IsTheExtentOfTheArrowsPixels) {
    std::vector<WorkedArrow> arrows = all_worked_arrows();
    arrows.insert(arrows.end(), std::begin(HEAD_ROUNDING_ARROWS), std::end(HEAD_ROUNDING_ARROWS));
    for (const WorkedArrow& a : arrows) {
        const std::vector<Point> pixels = arrow_pixels(a);
        int left = a.from.x;
        int right = left;
        int top = a.from.y;
        int bottom = top;
        for (const Point p : pixels) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const ArrowBox box = arrow_box(a.from.x, a.from.y, a.to.x, a.to.y);
        EXPECT_EQ((std::vector<int>{box.x, box.y, box.width, box.height}),
                  (std::vector<int>{left, top, right - left + 1, bottom - top + 1}))
            << describe(a);
    }
    // (100, 100) to (101, 100): barbs from (100, 100) to x = 92, 5 rows up and down.
    const ArrowBox short_shaft = arrow_box(100, 100, 101, 100);
    EXPECT_EQ(
        (std::vector<int>{short_shaft.x, short_shaft.y, short_shaft.width, short_shaft.height}),
        (std::vector<int>{92, 95, 10, 11}));
    const ArrowBox point = arrow_box(400, 300, 400, 300);
    EXPECT_EQ((std::vector<int>{point.x, point.y, point.width, point.height}),
              (std::vector<int>{400, 300, 1, 1}));
}

TEST(DrawArrow, ZeroLengthArrowIsItsOneShaftPixelEvenAtTheCorners) {
    Offscreen page;
    const Point points[] = {{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}};
    for (const Point p : points) {
        page.clear();
        draw_arrow(p.x, p.y, p.x, p.y, INK);
        EXPECT_EQ(page.inked(), (PointSet{{p.x, p.y}})) << "at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
