// Runs the real program headless and compares its output and every page it presents with what
// the plotting rules give, worked out here from first principles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "line_pixels.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "worked_points.h"

namespace {

constexpr int LAST_N = 100;

// phi(n) for n = 1..100 (entry 0 unused), by counting the numbers coprime to n.
std::vector<int> brute_totients() {
    std::vector<int> phi(LAST_N + 1, 0);
    for (int n = 1; n <= LAST_N; ++n) {
        for (int j = 1; j <= n; ++j) {
            if (std::gcd(j, n) == 1) {
                ++phi[static_cast<std::size_t>(n)];
            }
        }
    }
    return phi;
}

const std::vector<int> PHI = brute_totients();

// S(n) = phi(1) + ... + phi(n), entry 0 unused.
std::vector<int> running_sums() {
    std::vector<int> sum(LAST_N + 1, 0);
    for (std::size_t n = 1; n <= LAST_N; ++n) {
        sum[n] = sum[n - 1] + PHI[n];
    }
    return sum;
}

const std::vector<int> SUM = running_sums();

// The mapping: the product and the difference in double, from the single-precision scale.
int mapped_x(int n, float scale) {
    return static_cast<int>(30.0 + static_cast<double>(n) * static_cast<double>(scale));
}

int mapped_y(int v, float scale) {
    return static_cast<int>(590.0 - static_cast<double>(v) * static_cast<double>(scale));
}

struct Pixel {
    int x;
    int y;
};

// The plotted point of n on each page.
Pixel totient_point(int n) {
    return {mapped_x(n, 6.0F), mapped_y(PHI[static_cast<std::size_t>(n)], 5.0F)};
}

Pixel running_sum_point(int n) {
    return {mapped_x(n, 6.0F), mapped_y(SUM[static_cast<std::size_t>(n)], 0.15F)};
}

// A white page on which the helpers below ink black pixels.
struct ExpectedPage {
    Page page = filled_page();

    void ink(int x, int y) { set_pixel(page, x, y, BLACK); }

    // The radius-2 dot: half-width 2 on the centre row and the rows beside it, 1 two rows away.
    void dot(Pixel c) {
        for (int dy = -2; dy <= 2; ++dy) {
            const int half = (dy == -2 || dy == 2) ? 1 : 2;
            for (int dx = -half; dx <= half; ++dx) {
                ink(c.x + dx, c.y + dy);
            }
        }
    }

    // The line's closed form: the k-th pixel from a is k steps along the major axis and
    // floor(k*m/N) along the minor one.
    void line(Pixel a, Pixel b) {
        for (const auto& [x, y] : line_pixels(a.x, a.y, b.x, b.y)) {
            ink(x, y);
        }
    }

    void axes() {
        line({30, 590}, {730, 590});
        line({30, 590}, {30, 40});
    }
};

Page expected_totient_page() {
    ExpectedPage e;
    e.dot(totient_point(1));
    for (int n = 2; n <= LAST_N; ++n) {
        e.dot(totient_point(n));
        e.line(totient_point(n - 1), totient_point(n));
    }
    e.axes();
    return e.page;
}

// No dot at n = 1: the curve only starts from there.
Page expected_running_sum_page() {
    ExpectedPage e;
    for (int n = 2; n <= LAST_N; ++n) {
        e.dot(running_sum_point(n));
        e.line(running_sum_point(n - 1), running_sum_point(n));
    }
    e.axes();
    return e.page;
}

// The factor pairs of 2..100, from factorising each n over the primes up to it.
std::string expected_output() {
    std::string text;
    for (int n = 2; n <= LAST_N; ++n) {
        for (int p = 2; p <= n; ++p) {
            bool prime = true;
            for (int d = 2; d < p; ++d) {
                prime = prime && p % d != 0;
            }
            if (!prime || n % p != 0) {
                continue;
            }
            int k = 0;
            for (int rest = n; rest % p == 0; rest /= p) {
                ++k;
            }
            text += '(';
            text += std::to_string(p);
            text += ' ';
            text += std::to_string(k);
            text += ')';
        }
    }
    return text;
}

// The parts a failing comparison names: the dot of each worked point and the two axes.
std::vector<PageRegion> worked_parts(bool running_sum_page) {
    std::vector<PageRegion> parts;
    for (const auto& p : PLOTTED_POINTS) {
        const int x = running_sum_page ? p.running_x : p.totient_x;
        const int y = running_sum_page ? p.running_y : p.totient_y;
        parts.push_back(
            {"the dot of n = " + std::to_string(p.n) + " at (" + std::to_string(x) + ", " +
                 std::to_string(y) + ")",
             [x, y](int px, int py) { return std::abs(px - x) <= 2 && std::abs(py - y) <= 2; }});
    }
    parts.push_back({"the x axis (row 590)", [](int, int y) { return y == 590; }});
    parts.push_back({"the y axis (column 30)", [](int x, int) { return x == 30; }});
    return parts;
}

TEST(ExpectedOutput, IsTheQuotedText) {
    const std::string text = expected_output();
    EXPECT_EQ(text.size(), 909U);
    EXPECT_EQ(std::count(text.begin(), text.end(), '('), 171);
    EXPECT_TRUE(text.starts_with("(2 1)(3 1)(2 2)(5 1)(2 1)(3 1)(7 1)(2 3)(3 2)(2 1)(5 1)"));
    EXPECT_TRUE(text.ends_with("(2 5)(3 1)(97 1)(2 1)(7 2)(3 2)(11 1)(2 2)(5 2)"));
}

struct ScriptCase {
    const char* name;
    std::vector<std::string> script;
};

// Key presses, close requests (a close on the first page moves on to the second), and a key
// pressed before the first page is drawn, which ends the first wait at once.
const ScriptCase SCRIPTS[] = {
    {"keys", {"key", "key"}},
    {"close_requests", {"quit", "quit"}},
    {"close_then_key", {"quit", "key"}},
    {"key_queued_early", {"queued", "key"}},
};

TEST(TotientPlot, PagesOutputAndEventsForEachWayOfAnswering) {
    const Page expected[] = {expected_totient_page(), expected_running_sum_page()};
    const std::vector<PageRegion> parts[] = {worked_parts(false), worked_parts(true)};
    const std::string expected_text = expected_output();
    const Program& program = program_named("totient_plot");

    for (const auto& c : SCRIPTS) {
        SCOPED_TRACE(c.name);
        const CaptureRun run = run_captured(program.binary, c.script, program.run_dir);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.events, (std::vector<std::string>{"present", "wait", "present", "wait"}));
        EXPECT_EQ(run.out, expected_text);
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.pages.size(), 2U);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(same_page(run.pages[i], expected[i],
                                  std::string(c.name) + "-page-" + std::to_string(i + 1),
                                  parts[i]));
        }
    }
}

}  // namespace
