#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "page_capture.h"

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int SIZE = 7;
constexpr int CELL = 9;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// A 7x7 table of entries that compares as a whole.
struct Grid {
    int e[SIZE][SIZE]{};
};

// The grey that stands for an entry: 235 for 0, black for 1, then 205, 155, 105, 55.
std::uint32_t grey_of(int value) {
    const int level = value == 0 ? 235 : value == 1 ? 0 : 205 - 50 * (value - 2);
    const auto l = static_cast<std::uint32_t>(level);
    return (l << 16) | (l << 8) | l;
}

// A, A^2, ..., A^count modulo 6, by plain matrix arithmetic.
std::vector<Grid> powers(int count) {
    Grid a{};
    for (int i = 0; i < SIZE; ++i) {
        for (int j = 0; j < SIZE; ++j) {
            a.e[i][j] = (i - j <= 1 && j - i <= 1) ? 1 : 0;
        }
    }
    std::vector<Grid> result = {a};
    while (static_cast<int>(result.size()) < count) {
        const Grid& last = result.back();
        Grid next{};
        for (int k = 0; k < SIZE; ++k) {
            for (int l = 0; l < SIZE; ++l) {
                for (int m = 0; m < SIZE; ++m) {
                    next.e[k][l] += a.e[k][m] * last.e[m][l];
                }
                next.e[k][l] %= 6;
            }
        }
        result.push_back(next);
    }
    return result;
}

// A white page with the first `grids` powers drawn as 63x63 grids of 9x9 cells, the j-th at
// (9 + 80*((j-1) mod 10), 9 + 72*((j-1) div 10)).
Page expected_page(int grids) {
    Page page{WIDTH, HEIGHT, std::vector<std::uint32_t>(WIDTH * HEIGHT, WHITE)};
    const std::vector<Grid> all = powers(grids);
    for (int j = 1; j <= grids; ++j) {
        const int left = 9 + 80 * ((j - 1) % 10);
        const int top = 9 + 72 * ((j - 1) / 10);
        const Grid& g = all[static_cast<std::size_t>(j - 1)];
        for (int row = 0; row < SIZE; ++row) {
            for (int column = 0; column < SIZE; ++column) {
                for (int y = 0; y < CELL; ++y) {
                    for (int x = 0; x < CELL; ++x) {
                        const int px = left + CELL * column + x;
                        const int py = top + CELL * row + y;
                        page.rgb[static_cast<std::size_t>(py * WIDTH + px)] =
                            grey_of(g.e[row][column]);
                    }
                }
            }
        }
    }
    return page;
}

std::map<std::uint32_t, int> colour_counts(const Page& page) {
    std::map<std::uint32_t, int> counts;
    for (const std::uint32_t c : page.rgb) {
        ++counts[c];
    }
    return counts;
}

void expect_whole_run(const std::vector<std::string>& script, const std::string& pages_dir) {
    const CaptureRun run = run_captured(PROGRAM_PATH, script, "", pages_dir);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.events,
              (std::vector<std::string>{"present", "present", "wait", "present", "wait"}));
    ASSERT_EQ(run.pages.size(), 3U);
    const Page first = expected_page(1);
    const Page full = expected_page(80);
    EXPECT_EQ(run.pages[0].rgb, first.rgb) << describe_differences(run.pages[0], first);
    EXPECT_EQ(run.pages[1].rgb, full.rgb) << describe_differences(run.pages[1], full);
    EXPECT_EQ(run.pages[2].rgb, full.rgb) << describe_differences(run.pages[2], full);
    EXPECT_EQ(run.out, "");
}

TEST(MatrixPowersProgram, ShowsEightyGridsAndEndsOnTheSecondKey) {
    expect_whole_run({"key", "key"}, PAGES_DIR);
}

TEST(MatrixPowersProgram, CloseRequestsActLikeKeys) {
    expect_whole_run({"quit", "quit"}, "");
}

// The expected page itself, against what is known of it: 80 grids of 49 cells of 81 pixels,
// A^80's grid black on its diagonal only, and the last grid ending at (791, 575).
TEST(MatrixPowersProgram, ExpectedPageHasTheKnownShape) {
    const Page full = expected_page(80);
    const std::map<std::uint32_t, int> counts = colour_counts(full);
    int inked = 0;
    for (const auto& [colour, count] : counts) {
        if (colour != WHITE) {
            inked += count;
        }
    }
    EXPECT_EQ(inked, 80 * 49 * 81);
    EXPECT_EQ(full.at(791, 575), grey_of(1));
    EXPECT_EQ(full.at(792, 575), WHITE);
    EXPECT_EQ(full.at(791, 576), WHITE);
    for (int row = 0; row < SIZE; ++row) {
        for (int column = 0; column < SIZE; ++column) {
            EXPECT_EQ(full.at(729 + 9 * column + 4, 513 + 9 * row + 4),
                      grey_of(row == column ? 1 : 0));
        }
    }
    // A^2's first row, 2 2 1 0 0 0 0, in its grid at (89, 9).
    const int a2_row0[SIZE] = {2, 2, 1, 0, 0, 0, 0};
    for (int column = 0; column < SIZE; ++column) {
        EXPECT_EQ(full.at(89 + 9 * column, 9), grey_of(a2_row0[column]));
    }
}

}  // namespace
