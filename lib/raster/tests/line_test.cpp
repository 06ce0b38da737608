#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "line_cases.h"
#include "line_pixels.h"
#include "offscreen.h"
#include "raster/line.h"
#include "raster/surface.h"

namespace {

// Worked examples are given around the origin; they are drawn around this point of the page.
constexpr int OX = 400;
constexpr int OY = 300;

std::string to_text(const PointSet& s) {
    std::ostringstream text;
    for (const auto& [x, y] : s) {
        text << "(" << x << "," << y << ") ";
    }
    return text.str();
}

TEST(DrawLine, WorkedExamples) {
    Offscreen page;
    for (const auto& c : LINE_CASES) {
        page.clear();
        draw_line(OX + c.start.first, OY + c.start.second, OX + c.end.first, OY + c.end.second,
                  INK);
        PointSet expected;
        for (const auto& [x, y] : c.pixels) {
            expected.insert({OX + x, OY + y});
        }
        EXPECT_EQ(page.inked(), expected) << to_text(shifted(page.inked(), -OX, -OY));
        // The table agrees with the closed form the other tests use; the order of the calls is
        // checked in line_order_test.
        EXPECT_EQ(line_pixels(c.start.first, c.start.second, c.end.first, c.end.second), c.pixels);
    }
}

TEST(DrawLine, SameSegmentInTheTwoDirectionsSharesOnlyItsEnds) {
    Offscreen page;
    draw_line(OX, OY, OX + 10, OY + 3, INK);
    const PointSet forward = page.inked();
    page.clear();
    draw_line(OX + 10, OY + 3, OX, OY, INK);
    const PointSet backward = page.inked();
    PointSet common;
    for (const auto& p : forward) {
        if (backward.count(p) != 0) {
            common.insert(p);
        }
    }
    EXPECT_EQ(common, (PointSet{{OX, OY}, {OX + 10, OY + 3}}));
}

// Every pair of end points in a 9x9 box: all eight directions and every slope they allow. A to B
// gives the truncated minor offsets, B to A measured from A the rounded-up ones, and the two
// differ exactly when the segment is neither straight nor an exact diagonal.
TEST(DrawLine, ClosedFormInAllDirections) {
    Offscreen page;
    constexpr int SIDE = 9;
    for (int x1 = 0; x1 < SIDE; ++x1) {
        for (int y1 = 0; y1 < SIDE; ++y1) {
            for (int x2 = 0; x2 < SIDE; ++x2) {
                for (int y2 = 0; y2 < SIDE; ++y2) {
                    // A margin round the box shows any pixel that strays out of it.
                    page.clear_within(OX - 1, OY - 1, SIDE + 2, SIDE + 2);
                    draw_line(OX + x1, OY + y1, OX + x2, OY + y2, INK);
                    const PointSet forward = page.inked_within(OX - 1, OY - 1, SIDE + 2, SIDE + 2);
                    page.clear_within(OX - 1, OY - 1, SIDE + 2, SIDE + 2);
                    draw_line(OX + x2, OY + y2, OX + x1, OY + y1, INK);
                    const PointSet backward = page.inked_within(OX - 1, OY - 1, SIDE + 2, SIDE + 2);

                    const auto down = line_pixels(OX + x1, OY + y1, OX + x2, OY + y2, false);
                    const auto up = line_pixels(OX + x1, OY + y1, OX + x2, OY + y2, true);
                    ASSERT_EQ(forward, PointSet(down.begin(), down.end()))
                        << x1 << "," << y1 << " -> " << x2 << "," << y2;
                    ASSERT_EQ(backward, PointSet(up.begin(), up.end()))
                        << x2 << "," << y2 << " -> " << x1 << "," << y1;
                    const int adx = std::abs(x2 - x1);
                    const int ady = std::abs(y2 - y1);
                    const bool symmetric = adx == 0 || ady == 0 || adx == ady;
                    ASSERT_EQ(forward == backward, symmetric)
                        << x1 << "," << y1 << " -> " << x2 << "," << y2;
                }
            }
        }
    }
}

TEST(DrawLine, PlotAxesHaveTheirLengths) {
    Offscreen page;
    draw_line(30, 590, 730, 590, INK);
    EXPECT_EQ(page.inked().size(), 701U);
    page.clear();
    draw_line(30, 590, 30, 40, INK);
    const PointSet vertical = page.inked();
    EXPECT_EQ(vertical.size(), 551U);
    EXPECT_EQ(*vertical.begin(), (std::pair{30, 40}));
    EXPECT_EQ(*vertical.rbegin(), (std::pair{30, 590}));
}

TEST(DrawLine, ReachesTheCornersOfThePage) {
    Offscreen page;
    draw_line(0, 0, 799, 599, INK);
    const PointSet pixels = page.inked();
    EXPECT_EQ(pixels.size(), 800U);
    EXPECT_EQ(pixels.count({0, 0}), 1U);
    EXPECT_EQ(pixels.count({799, 599}), 1U);
}

}  // namespace
