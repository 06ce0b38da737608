#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "offscreen.h"
#include "raster/disc.h"
#include "raster/surface.h"

namespace {

constexpr int CX = 400;
constexpr int CY = 300;

// Rows of a disc by their half-widths, for dy = 0, 1, 2, ...; rows +dy and -dy are alike.
PointSet disc_from_half_widths(const std::vector<int>& half_widths) {
    PointSet s;
    int dy = 0;
    for (const int h : half_widths) {
        for (int x = -h; x <= h; ++x) {
            s.insert({x, dy});
            s.insert({x, -dy});
        }
        ++dy;
    }
    return s;
}

// Rows of an outline by the magnitudes of their x offsets (each v stands for -v and +v), for
// dy = 0, 1, 2, ...; rows +dy and -dy are alike.
PointSet outline_from_offsets(const std::vector<std::vector<int>>& rows) {
    PointSet s;
    int dy = 0;
    for (const auto& row : rows) {
        for (const int v : row) {
            for (const int x : {v, -v}) {
                s.insert({x, dy});
                s.insert({x, -dy});
            }
        }
        ++dy;
    }
    return s;
}

PointSet draw_centred(void (*shape)(int, int, int, Uint32), int r) {
    Offscreen page;
    shape(CX, CY, r, INK);
    return shifted(page.inked(), -CX, -CY);
}

TEST(FillDisc, HalfWidthsOfEachRow) {
    struct Case {
        int r;
        std::vector<int> half_widths;
        std::size_t pixels;
    };
    const Case cases[] = {
        {0, {0}, 1},
        {1, {1, 0}, 5},
        {2, {2, 2, 1}, 21},
        {3, {3, 3, 2, 1}, 37},
        {5, {5, 5, 5, 4, 3, 2}, 97},
        {10, {10, 10, 10, 10, 9, 9, 8, 8, 7, 5, 3}, 357},
    };
    for (const auto& c : cases) {
        const PointSet disc = draw_centred(fill_disc, c.r);
        EXPECT_EQ(disc, disc_from_half_widths(c.half_widths)) << "r = " << c.r;
        EXPECT_EQ(disc.size(), c.pixels) << "r = " << c.r;
    }
}

TEST(DrawCircle, OffsetsOfEachRow) {
    struct Case {
        int r;
        std::vector<std::vector<int>> rows;
        std::size_t pixels;
    };
    const Case cases[] = {
        {0, {{0}}, 1},
        {1, {{0, 1}, {0}}, 5},
        {2, {{2}, {1, 2}, {0, 1}}, 16},
        {3, {{3}, {2, 3}, {1, 2}, {0, 1}}, 24},
        {5, {{5}, {5}, {4, 5}, {3, 4}, {2, 3}, {0, 1, 2}}, 40},
        {10,
         {{10}, {10}, {10}, {9, 10}, {9}, {8, 9}, {8}, {7, 8}, {5, 6, 7}, {3, 4, 5}, {0, 1, 2, 3}},
         80},
    };
    for (const auto& c : cases) {
        const PointSet outline = draw_centred(draw_circle, c.r);
        EXPECT_EQ(outline, outline_from_offsets(c.rows)) << "r = " << c.r;
        EXPECT_EQ(outline.size(), c.pixels) << "r = " << c.r;
    }
}

// At r = 5 the two candidate moves from (3, 4) tie; the path steps to (3, 3), never (4, 4).
TEST(DiscAndCircle, TieStepsTowardsTheCentreRow) {
    const PointSet disc = draw_centred(fill_disc, 5);
    const PointSet outline = draw_centred(draw_circle, 5);
    for (const int sx : {-1, 1}) {
        for (const int sy : {-1, 1}) {
            EXPECT_EQ(disc.count({4 * sx, 4 * sy}), 0U);
            EXPECT_EQ(disc.count({3 * sx, 4 * sy}), 1U);
            EXPECT_EQ(outline.count({4 * sx, 4 * sy}), 0U);
            EXPECT_EQ(outline.count({3 * sx, 3 * sy}), 1U);
        }
    }
}

// For every radius: four-fold symmetry; each disc row is one span as wide as the outline on
// that row; the outline's quarter is a 4-connected path from (0, r) to (r, 0).
TEST(DiscAndCircle, ShapePropertiesForManyRadii) {
    for (int r = 0; r <= 60; ++r) {
        const PointSet disc = draw_centred(fill_disc, r);
        const PointSet outline = draw_centred(draw_circle, r);
        for (const PointSet* shape : {&disc, &outline}) {
            for (const auto& [x, y] : *shape) {
                ASSERT_EQ(shape->count({-x, y}), 1U) << "r = " << r;
                ASSERT_EQ(shape->count({x, -y}), 1U) << "r = " << r;
            }
        }
        std::map<int, int> outline_extent;
        for (const auto& [x, y] : outline) {
            outline_extent[y] = std::max(outline_extent[y], std::abs(x));
        }
        std::map<int, int> disc_extent;
        for (const auto& [x, y] : disc) {
            disc_extent[y] = std::max(disc_extent[y], std::abs(x));
        }
        ASSERT_EQ(disc_extent, outline_extent) << "r = " << r;
        std::size_t span_pixels = 0;
        for (const auto& [y, h] : disc_extent) {
            span_pixels += static_cast<std::size_t>(2 * h + 1);
        }
        ASSERT_EQ(disc.size(), span_pixels) << "r = " << r << ": a row is not one span";
        for (const auto& [x, y] : outline) {
            if (x < 0 || y < 0 || (x == 0 && y == r)) {
                continue;
            }
            ASSERT_TRUE(outline.count({x - 1, y}) + outline.count({x, y + 1}) > 0)
                << "r = " << r << ": (" << x << "," << y << ") has no predecessor";
        }
        ASSERT_EQ(outline.count({0, r}), 1U);
        ASSERT_EQ(outline.count({r, 0}), 1U);
    }
}

TEST(DiscAndCircle, NegativeRadiusDrawsNothing) {
    for (const int r : {-1, -2, -50}) {
        EXPECT_TRUE(draw_centred(fill_disc, r).empty());
        EXPECT_TRUE(draw_centred(draw_circle, r).empty());
    }
}

TEST(DiscAndCircle, ClippedCountsAtCornersAndEdges) {
    struct Case {
        void (*shape)(int, int, int, Uint32);
        int cx;
        int cy;
        int r;
        std::size_t pixels;
    };
    const Case cases[] = {
        {fill_disc, 0, 0, 2, 8},       {fill_disc, 799, 599, 2, 8}, {draw_circle, 0, 0, 2, 5},
        {draw_circle, 799, 599, 2, 5}, {fill_disc, -1, 300, 3, 15}, {draw_circle, -1, 300, 3, 11},
    };
    for (const auto& c : cases) {
        Offscreen page;
        c.shape(c.cx, c.cy, c.r, INK);
        const PointSet pixels = page.inked();
        EXPECT_EQ(pixels.size(), c.pixels) << c.cx << "," << c.cy << " r = " << c.r;
        if (c.cx == -1) {
            for (const auto& [x, y] : pixels) {
                EXPECT_LE(x, 2);
            }
        }
    }
}

// Shapes centred around, on and beyond every edge and corner set exactly the part of the
// unclipped shape that lies on the page, and nothing else: a store off the left or right edge
// would show up one row away, a store above or below the page would trip AddressSanitizer.
TEST(DiscAndCircle, ClippingKeepsExactlyThePartOnThePage) {
    const int xs[] = {-13, -3, -1, 0, 1, 2, 5, 397, 794, 797, 798, 799, 800, 802, 812};
    const int ys[] = {-13, -3, -1, 0, 1, 2, 5, 297, 594, 597, 598, 599, 600, 602, 612};
    Offscreen page;
    for (auto* shape : {fill_disc, draw_circle}) {
        for (int r = 0; r <= 12; ++r) {
            page.clear();
            shape(CX, CY, r, INK);
            const PointSet centred = shifted(page.inked(), -CX, -CY);
            for (const int cx : xs) {
                for (const int cy : ys) {
                    // Every row where a stray store could land, across the whole width.
                    const int top = std::max(0, cy - r - 2);
                    const int bottom = std::min(SCREEN_HEIGHT, cy + r + 3);
                    if (top >= bottom) {
                        page.clear_within(0, 0, SCREEN_WIDTH, 1);
                        shape(cx, cy, r, INK);
                        ASSERT_TRUE(page.inked_within(0, 0, SCREEN_WIDTH, 1).empty());
                        continue;
                    }
                    page.clear_within(0, top, SCREEN_WIDTH, bottom - top);
                    shape(cx, cy, r, INK);
                    PointSet expected;
                    for (const auto& [x, y] : shifted(centred, cx, cy)) {
                        if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) {
                            expected.insert({x, y});
                        }
                    }
                    ASSERT_EQ(page.inked_within(0, top, SCREEN_WIDTH, bottom - top), expected)
                        << "centre " << cx << "," << cy << " r = " << r;
                }
            }
        }
    }
}

}  // namespace
