// The data of matrix_powers' pages against the powers of A and the layout worked out here, both
// for a page drawn alone (as the explorer draws it) and at every wait of a whole run (where the
// web page asks for it), and against the pixels of the page it describes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "json_value.h"
#include "matrix_powers/data.h"
#include "matrix_powers/matrix.h"
#include "matrix_powers/tests/worked_powers.h"
#include "offscreen.h"
#include "raster/surface.h"

using namespace matrix_powers;

namespace {

// The run worked out from the rules: A, A^2, ... modulo m up to the first power from A^2 on that
// is diagonal with no zero on its diagonal, or A^499; grids step 80 across and 72 down (the
// grid's side plus 17 and 9 where that is more), a row holding grids while the next x stays at
// most 750 and a page rows while the next row's y stays at most 530.
struct WorkedRun {
    int m = 0;
    int s = 0;
    std::vector<Grid> powers;  // powers[j - 1] is A^j
    bool stopped = false;
    int step_x = 0;
    int step_y = 0;
    int per_row = 0;
    int per_page = 0;

    WorkedRun(int modulus, int size) : m(modulus), s(size) {
        powers.push_back(band(s));
        for (int exponent = 2; exponent <= 499 && !stopped; ++exponent) {
            powers.push_back(times(band(s), powers.back(), m));
            stopped = stops(powers.back());
        }
        step_x = std::max(80, 9 * s + 17);
        step_y = std::max(72, 9 * s + 9);
        int rows = 0;
        for (int x = 9; x <= 750; x += step_x) {
            ++per_row;
        }
        for (int y = 9; y <= 530; y += step_y) {
            ++rows;
        }
        per_page = per_row * rows;
    }

    int last_exponent() const { return static_cast<int>(powers.size()); }
    int pages() const { return (last_exponent() - 1) / per_page + 1; }
    int first_on(int page) const { return (page - 1) * per_page + 1; }
    int last_on(int page) const { return std::min(last_exponent(), page * per_page); }
    // The top-left pixel of A^j's grid on its page.
    int left(int j) const { return 9 + step_x * ((j - 1) % per_page % per_row); }
    int top(int j) const { return 9 + step_y * ((j - 1) % per_page / per_row); }
};

void set_numbers(int m, int s) {
    matrix_modulus = m;
    matrix_size = s;
}

// The page's data against the run: every field, in order, for page `page` (the last one when
// the run has fewer).
void expect_page_data(const std::string& text, const WorkedRun& run, int page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const JsonValue data = parse_json(text);
    EXPECT_EQ(data.keys, (std::vector<std::string>{"program", "page", "last", "modulus", "size",
                                                   "cell_size", "stopped", "first_exponent",
                                                   "last_exponent", "greys", "grids"}));
    const bool last = page == run.pages();
    EXPECT_EQ(data["program"].string, "matrix_powers");
    EXPECT_EQ(data["page"].integer(), page);
    EXPECT_EQ(data["last"].boolean, last);
    EXPECT_EQ(data["modulus"].integer(), run.m);
    EXPECT_EQ(data["size"].integer(), run.s);
    EXPECT_EQ(data["cell_size"].integer(), 9);
    EXPECT_EQ(data["stopped"].boolean, last && run.stopped);
    EXPECT_EQ(data["first_exponent"].integer(), run.first_on(page));
    EXPECT_EQ(data["last_exponent"].integer(), run.last_on(page));

    const JsonValue& greys = data["greys"];
    ASSERT_EQ(greys.size(), static_cast<std::size_t>(run.m));
    for (int v = 0; v < run.m; ++v) {
        const JsonValue& grey = greys[static_cast<std::size_t>(v)];
        EXPECT_EQ(grey.keys, (std::vector<std::string>{"value", "grey"}));
        EXPECT_EQ(grey["value"].integer(), v);
        EXPECT_EQ(grey["grey"].integer(), grey_level(v, run.m)) << "value " << v;
    }

    const JsonValue& grids = data["grids"];
    ASSERT_EQ(grids.size(), static_cast<std::size_t>(run.last_on(page) - run.first_on(page) + 1));
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const int j = run.first_on(page) + static_cast<int>(i);
        const JsonValue& grid = grids[i];
        EXPECT_EQ(grid.keys, (std::vector<std::string>{"exponent", "box", "cells"}));
        ASSERT_EQ(grid["exponent"].integer(), j);
        EXPECT_EQ(grid["box"].integers(),
                  (std::vector<int>{run.left(j), run.top(j), 9 * run.s, 9 * run.s}))
            << "A^" << j;
        const JsonValue& cells = grid["cells"];
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(run.s));
        for (std::size_t row = 0; row < cells.size(); ++row) {
            EXPECT_EQ(cells[row].integers(), run.powers[static_cast<std::size_t>(j - 1)][row])
                << "A^" << j << " row " << row;
        }
    }
}

// The page on screen against its data: each grid's box filled cell by cell with the grey the
// data gives its value, white everywhere else.
void expect_pixels_as_described(const std::string& text) {
    const JsonValue data = parse_json(text);
    std::vector<int> expected(static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT), 255);
    const int cell = data["cell_size"].integer();
    const JsonValue& greys = data["greys"];
    for (const JsonValue& grid : data["grids"].values) {
        const std::vector<int> box = grid["box"].integers();
        for (int y = box[1]; y < box[1] + box[3]; ++y) {
            for (int x = box[0]; x < box[0] + box[2]; ++x) {
                const auto row = static_cast<std::size_t>((y - box[1]) / cell);
                const auto column = static_cast<std::size_t>((x - box[0]) / cell);
                const auto value = static_cast<std::size_t>(grid["cells"][row][column].integer());
                expected[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] =
                    greys[value]["grey"].integer();
            }
        }
    }
    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(get_pixel(x, y), screen->format, &r, &g, &b);
            const int level = expected[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
            if ((r != level || g != level || b != level) && ++wrong <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << "): " << int{r} << " " << int{g} << " "
                              << int{b} << " where the data gives grey " << level;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct Numbers {
    int m;
    int s;
};

// The program's (A^1 to A^80 on one page, the stop on its last place); the largest grids, on
// three pages of 48 with the stop at A^120; the smallest, to A^499 on seven full pages of 80
// and one of 19, never stopping; a stop long before the first page is full (at A^4).
const Numbers CASES[] = {{6, 7}, {12, 9}, {2, 2}, {2, 3}};

// The worked figures of those cases, so that the run worked out above is the one meant.
TEST(MatrixPowersData, TheCasesRunAsWorkedOut) {
    struct Worked {
        Numbers numbers;
        int per_page;
        int pages;
        int last_exponent;
        bool stopped;
    };
    const Worked worked[] = {
        {{6, 7}, 80, 1, 80, true},
        {{12, 9}, 48, 3, 120, true},
        {{2, 2}, 80, 7, 499, false},
        {{2, 3}, 80, 1, 4, true},
    };
    for (const Worked& w : worked) {
        const WorkedRun run(w.numbers.m, w.numbers.s);
        SCOPED_TRACE(std::to_string(w.numbers.m) + " " + std::to_string(w.numbers.s));
        EXPECT_EQ(run.per_page, w.per_page);
        EXPECT_EQ(run.pages(), w.pages);
        EXPECT_EQ(run.last_exponent(), w.last_exponent);
        EXPECT_EQ(run.stopped, w.stopped);
    }
    const WorkedRun program(6, 7);
    EXPECT_EQ(program.left(80), 729);
    EXPECT_EQ(program.top(80), 513);
    const WorkedRun largest(12, 9);
    EXPECT_EQ(largest.left(97), 9);
    EXPECT_EQ(largest.left(120), 695);
    EXPECT_EQ(largest.top(120), 189);
}

// Each page drawn alone, and the pages past the last, which show the last page.
TEST(MatrixPowersData, EachPageDrawnAloneAsItsData) {
    for (const Numbers& c : CASES) {
        SCOPED_TRACE(std::to_string(c.m) + " " + std::to_string(c.s));
        const WorkedRun run(c.m, c.s);
        set_numbers(c.m, c.s);
        const Offscreen offscreen;
        colour_white = SDL_MapRGB(screen->format, 255, 255, 255);
        colour_black = SDL_MapRGB(screen->format, 0, 0, 0);
        for (int page = 1; page <= run.pages() + 1; ++page) {
            clear_page();
            map_cell_colours();
            const PowersPage shown = run_matrix_powers(page);
            const int drawn = std::min(page, run.pages());
            EXPECT_EQ(shown.page, drawn);
            EXPECT_EQ(shown.last, drawn == run.pages());
            const std::string data = page_data({shown.page, shown.last});
            expect_page_data(data, run, drawn);
            expect_pixels_as_described(data);
        }
    }
}

// The data at each wait of the whole run, taken by the wait below.
std::vector<std::string> data_at_waits;

}  // namespace

// In this test program SDL_WaitEvent is this one: it takes the page's data as the web page
// does at a wait, from the run's record of the page it waits on, checks the page on screen
// against it, and answers with a key.
extern "C" int SDL_WaitEvent(SDL_Event* event) {
    const std::string data = page_data({page_shown.page, page_shown.last});
    data_at_waits.push_back(data);
    {
        SCOPED_TRACE("pixels at wait " + std::to_string(data_at_waits.size()));
        expect_pixels_as_described(data);
    }
    *event = SDL_Event{};
    event->type = SDL_KEYDOWN;
    return 1;
}

namespace {

// The whole program's run, one page after another: a wait after each full page, one at the stop
// and one at the end, each with the data of the page waited on, the same as that page's drawn
// alone.
TEST(MatrixPowersData, AtEveryWaitOfTheRunThePageWaitedOn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    open_window();
    for (const Numbers& c : CASES) {
        SCOPED_TRACE(std::to_string(c.m) + " " + std::to_string(c.s));
        const WorkedRun run(c.m, c.s);
        set_numbers(c.m, c.s);
        data_at_waits.clear();
        // What show_matrix_powers does once the window is open.
        map_cell_colours();
        clear_page();
        run_matrix_powers();
        std::vector<int> pages_waited_on;
        for (int page = 1; page < run.pages(); ++page) {
            pages_waited_on.push_back(page);
        }
        if (run.stopped) {
            pages_waited_on.push_back(run.pages());
        }
        pages_waited_on.push_back(run.pages());
        ASSERT_EQ(data_at_waits.size(), pages_waited_on.size());
        for (std::size_t wait = 0; wait < data_at_waits.size(); ++wait) {
            SCOPED_TRACE("wait " + std::to_string(wait + 1));
            expect_page_data(data_at_waits[wait], run, pages_waited_on[wait]);
        }
        // The same data as the explorer's page drawn alone, read after the run.
        const std::vector<std::string> waited = data_at_waits;
        for (std::size_t wait = 0; wait < waited.size(); ++wait) {
            const PowersPage shown = run_matrix_powers(pages_waited_on[wait]);
            EXPECT_EQ(page_data({shown.page, shown.last}), waited[wait]) << "wait " << wait + 1;
        }
    }
}

TEST(MatrixPowersData, GreysOfEachValue) {
    struct Case {
        int m;
        std::vector<int> greys;
    };
    // Up to m = 6 the greys step 50 from 205; beyond, 2 to m - 1 spread from 205 to 55 in steps
    // of 150 / (m - 3), rounded towards 205.
    const Case cases[] = {
        {2, {235, 0}},
        {6, {235, 0, 205, 155, 105, 55}},
        {7, {235, 0, 205, 168, 130, 93, 55}},
        {12, {235, 0, 205, 189, 172, 155, 139, 122, 105, 89, 72, 55}},
    };
    const Offscreen offscreen;
    for (const Case& c : cases) {
        set_numbers(c.m, 2);
        run_matrix_powers(1);
        const JsonValue greys = parse_json(page_data({1, true}))["greys"];
        std::vector<int> found;
        for (const JsonValue& grey : greys.values) {
            found.push_back(grey["grey"].integer());
        }
        EXPECT_EQ(found, c.greys) << "m = " << c.m;
    }
}

}  // namespace
