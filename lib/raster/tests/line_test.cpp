#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

struct LineCase {
    Point start;
    Point end;
    std::vector<Point> pixels;  // in the order they are plotted
};

const LineCase LINE_CASES[] = {
    {{0, 0},
     {10, 3},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}}},
    {{10, 3},
     {0, 0},
     {{10, 3}, {9, 3}, {8, 3}, {7, 3}, {6, 2}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
    {{0, 0},
     {3, 10},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}}},
    {{0, 0}, {6, 4}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}}},
    {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
    {{0, 0}, {3, -3}, {{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
    {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
    {{5, 5}, {5, 5}, {{5, 5}}},
};

// The pixels that the closed form gives: the k-th lies k steps along the major axis and
// floor(k*m/N) steps (ceil when rounding_up) along the minor axis from (x1, y1).
std::vector<Point> closed_form(int x1, int y1, int x2, int y2, bool rounding_up) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const bool x_major = adx >= ady;
    const int n = x_major ? adx : ady;
    const int m = x_major ? ady : adx;
    std::vector<Point> pixels;
    for (int k = 0; k <= n; ++k) {
        const int minor = n == 0 ? 0 : (rounding_up ? (k * m + n - 1) / n : k * m / n);
        pixels.push_back(x_major ? Point{x1 + sx * k, y1 + sy * minor}
                                 : Point{x1 + sx * minor, y1 + sy * k});
    }
    return pixels;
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
        // Each pixel is k steps from the start along the major axis, so the order in which they
        // are plotted is the order of the list, and no pixel is plotted twice.
        EXPECT_EQ(expected.size(), c.pixels.size());
        EXPECT_EQ(closed_form(c.start.first, c.start.second, c.end.first, c.end.second, false),
                  c.pixels);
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

                    const auto down = closed_form(OX + x1, OY + y1, OX + x2, OY + y2, false);
                    const auto up = closed_form(OX + x1, OY + y1, OX + x2, OY + y2, true);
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
    EXPECT_EQ(*vertical.begin(), (Point{30, 40}));
    EXPECT_EQ(*vertical.rbegin(), (Point{30, 590}));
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
