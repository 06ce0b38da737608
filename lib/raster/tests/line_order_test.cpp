// The order in which draw_line sets its pixels, seen through the walk it is built on, with a visit
// that records each point.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "line_cases.h"
#include "line_pixels.h"
#include "raster/line.h"

namespace {

std::vector<std::pair<int, int>> drawn(int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> pixels;
    walk_line(x1, y1, x2, y2, [&pixels](int x, int y) { pixels.emplace_back(x, y); });
    return pixels;
}

TEST(WalkLine, WorkedExamplesInTheOrderPlotted) {
    for (const auto& c : LINE_CASES) {
        EXPECT_EQ(drawn(c.start.first, c.start.second, c.end.first, c.end.second), c.pixels)
            << c.start.first << "," << c.start.second << " -> " << c.end.first << ","
            << c.end.second;
    }
}

// For every pair of end points in a 9x9 box, all eight directions: the k-th visit is the k-th
// pixel of the closed form, each pixel is visited once, and the drawing from the other end gives
// the rounded-up offsets measured from this end.
TEST(WalkLine, KthPixelIsTheClosedForm) {
    constexpr int SIDE = 9;
    for (int x1 = 0; x1 < SIDE; ++x1) {
        for (int y1 = 0; y1 < SIDE; ++y1) {
            for (int x2 = 0; x2 < SIDE; ++x2) {
                for (int y2 = 0; y2 < SIDE; ++y2) {
                    ASSERT_EQ(drawn(x1, y1, x2, y2), line_pixels(x1, y1, x2, y2))
                        << x1 << "," << y1 << " -> " << x2 << "," << y2;
                    std::vector<std::pair<int, int>> backward = drawn(x2, y2, x1, y1);
                    std::vector<std::pair<int, int>> from_start(backward.rbegin(), backward.rend());
                    ASSERT_EQ(from_start, line_pixels(x1, y1, x2, y2, true))
                        << x2 << "," << y2 << " -> " << x1 << "," << y1;
                }
            }
        }
    }
}

}  // namespace
