#include <gtest/gtest.h>

#include <cstddef>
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
const std::string PAGES = PAGES_DIR;

// A 7x7 table of entries.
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

void set_pixel(Page& page, int x, int y, std::uint32_t rgb) {
    page.rgb[static_cast<std::size_t>(y) * std::size_t{WIDTH} + static_cast<std::size_t>(x)] = rgb;
}

// A white page with the first `grids` powers drawn as 63x63 grids of 9x9 cells, the j-th at
// (9 + 80*((j-1) mod 10), 9 + 72*((j-1) div 10)), row 0 of the matrix at the top.
Page expected_page(int grids) {
    Page page{WIDTH, HEIGHT, std::vector<std::uint32_t>(std::size_t{WIDTH} * HEIGHT, WHITE)};
    const std::vector<Grid> all = powers(grids);
    for (int j = 1; j <= grids; ++j) {
        const int left = 9 + 80 * ((j - 1) % 10);
        const int top = 9 + 72 * ((j - 1) / 10);
        const Grid& g = all[static_cast<std::size_t>(j - 1)];
        for (int row = 0; row < SIZE; ++row) {
            for (int column = 0; column < SIZE; ++column) {
                for (int y = 0; y < CELL; ++y) {
                    for (int x = 0; x < CELL; ++x) {
                        set_pixel(page, left + CELL * column + x, top + CELL * row + y,
                                  grey_of(g.e[row][column]));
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

// The expected pages themselves, against what is known of them without the powers: A^1 alone
// has 19 ones and 30 zeros; the full page holds 80 grids of 49 cells of 81 pixels, A^2's first
// row 2 2 1 0 0 0 0 at (89, 9), and A^80's grid, the identity, ending at (791, 575).
TEST(MatrixPowersProgram, ExpectedPagesHaveTheKnownShape) {
    const Page first = expected_page(1);
    write_png(PAGES + "/expected-first.png", first);
    EXPECT_EQ(
        colour_counts(first),
        (std::map<std::uint32_t, int>{
            {grey_of(1), 19 * 81}, {grey_of(0), 30 * 81}, {WHITE, WIDTH * HEIGHT - 49 * 81}}));

    const Page full = expected_page(80);
    write_png(PAGES + "/expected-full.png", full);
    EXPECT_EQ(colour_counts(full)[WHITE], WIDTH * HEIGHT - 80 * 49 * 81);
    const int a2_row0[SIZE] = {2, 2, 1, 0, 0, 0, 0};
    for (int column = 0; column < SIZE; ++column) {
        EXPECT_EQ(full.at(89 + 9 * column, 9), grey_of(a2_row0[column]));
    }
    for (int row = 0; row < SIZE; ++row) {
        for (int column = 0; column < SIZE; ++column) {
            EXPECT_EQ(full.at(729 + 9 * column + 4, 513 + 9 * row + 4),
                      grey_of(row == column ? 1 : 0));
        }
    }
    EXPECT_EQ(full.at(791, 575), grey_of(1));
    EXPECT_EQ(full.at(792, 575), WHITE);
    EXPECT_EQ(full.at(791, 576), WHITE);
}

// A^1 is presented alone at once; at A^80 the page of 80 grids is presented and the program
// waits, then presents it again, waits again and ends. A close request acts as a key does, and
// a key queued before anything is drawn ends the first wait as soon as it begins.
TEST(MatrixPowersProgram, PresentsAtOnceThenTwiceWithAWaitAfterEach) {
    struct Run {
        const char* name;
        std::vector<std::string> script;
    };
    const Run runs[] = {
        {"keys", {"key", "key"}},
        {"close", {"quit", "quit"}},
        {"queued", {"queued", "key"}},
    };
    const Page first = expected_page(1);
    const Page full = expected_page(80);
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const CaptureRun run = run_captured(PROGRAM_PATH, r.script, "", PAGES + "/" + r.name);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.events,
                  (std::vector<std::string>{"present", "present", "wait", "present", "wait"}));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.pages.size(), 3U);
        EXPECT_EQ(run.pages[0].rgb, first.rgb) << describe_differences(run.pages[0], first);
        EXPECT_EQ(run.pages[1].rgb, full.rgb) << describe_differences(run.pages[1], full);
        EXPECT_EQ(run.pages[2].rgb, full.rgb) << describe_differences(run.pages[2], full);
    }
}

// The failure without a display is checked for all three window programs in tests/robustness.

}  // namespace
