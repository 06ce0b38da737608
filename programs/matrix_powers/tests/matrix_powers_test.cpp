#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "page_capture.h"
#include "page_compare.h"
#include "program.h"

namespace {

constexpr int SIZE = 7;
constexpr int CELL = 9;
constexpr int GRIDS_PER_PAGE = 80;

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

// The top-left pixel of the j-th grid.
int grid_left(int j) {
    return 9 + 80 * ((j - 1) % 10);
}

int grid_top(int j) {
    return 9 + 72 * ((j - 1) / 10);
}

// A white page with the first `grids` powers drawn as 63x63 grids of 9x9 cells, the j-th at
// (9 + 80*((j-1) mod 10), 9 + 72*((j-1) div 10)), row 0 of the matrix at the top.
Page expected_page(int grids) {
    Page page = filled_page();
    const std::vector<Grid> all = powers(grids);
    for (int j = 1; j <= grids; ++j) {
        const int left = grid_left(j);
        const int top = grid_top(j);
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

// The parts a failing comparison names: the 63x63 box of each grid.
std::vector<PageRegion> grid_boxes() {
    std::vector<PageRegion> boxes;
    for (int j = 1; j <= GRIDS_PER_PAGE; ++j) {
        const int left = grid_left(j);
        const int top = grid_top(j);
        boxes.push_back({"the grid of A^" + std::to_string(j) + " at (" + std::to_string(left) +
                             ", " + std::to_string(top) + ")",
                         [left, top](int x, int y) {
                             return x >= left && x < left + SIZE * CELL && y >= top &&
                                    y < top + SIZE * CELL;
                         }});
    }
    return boxes;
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
    const Page full = expected_page(GRIDS_PER_PAGE);
    const std::vector<PageRegion> boxes = grid_boxes();
    const Program& program = program_named("matrix_powers");
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const CaptureRun run = run_captured(program.binary, r.script, program.run_dir);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.events,
                  (std::vector<std::string>{"present", "present", "wait", "present", "wait"}));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.pages.size(), 3U);
        const std::string label = r.name;
        EXPECT_TRUE(same_page(run.pages[0], first, label + "-page-1", boxes));
        EXPECT_TRUE(same_page(run.pages[1], full, label + "-page-2", boxes));
        EXPECT_TRUE(same_page(run.pages[2], full, label + "-page-3", boxes));
    }
}

// The failure without a display is checked for every window program in tests/robustness.

}  // namespace
