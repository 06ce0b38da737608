/*
 * Checks map_x and map_y against worked pixel tables; both read the shared globals x_scale and
 * y_scale, so each test sets the two before mapping.
 */
#include <gtest/gtest.h>

#include "totient_plot/plot.h"
#include "worked_points.h"

using namespace totient_plot;

namespace {

TEST(PointMapping, TotientPage) {
    x_scale = 6.0F;
    y_scale = 5.0F;
    for (const auto& p : PLOTTED_POINTS) {
        EXPECT_EQ(map_x(p.n), p.totient_x) << "n = " << p.n;
        EXPECT_EQ(map_y(p.phi), p.totient_y) << "n = " << p.n;
    }
}

TEST(PointMapping, RunningSumPage) {
    x_scale = 6.0F;
    y_scale = 0.15F;
    for (const auto& p : PLOTTED_POINTS) {
        EXPECT_EQ(map_x(p.n), p.running_x) << "n = " << p.n;
        EXPECT_EQ(map_y(p.running_sum), p.running_y) << "n = " << p.n;
    }
    for (const auto& p : RAISED_POINTS) {
        EXPECT_EQ(map_x(p.n), 30 + 6 * p.n) << "n = " << p.n;
        EXPECT_EQ(map_y(p.running_sum), p.y) << "S = " << p.running_sum;
        // As 0.15F is slightly above 0.15, a sum of 20 maps just below 587 and truncates to 586,
        // hence the extra 1.
        EXPECT_EQ(map_y(p.running_sum), 590 - p.running_sum * 3 / 20 - 1)
            << "S = " << p.running_sum;
    }
}

}  // namespace
