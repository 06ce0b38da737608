// The data of both pages for several last n, against a sieve, trial division and the drawing
// rules worked out here: 6 pixels per n and 5 per unit of phi or 0.15 per unit of the running
// sum up to n = 100; beyond, the smaller of those and 600 / N, 500 / (N - 1) or 500 / S(N), in
// single precision; each pixel ORIGIN + value * scale computed in double and truncated toward
// zero; dots of radius 2, five pixels across and five down.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "json_value.h"
#include "offscreen.h"
#include "totient_plot/data.h"
#include "totient_plot/pages.h"
#include "totient_plot/plot.h"
#include "worked_points.h"

using namespace totient_plot;

namespace {

constexpr int LARGEST_N = 1000;

// phi(n) for n = 0..LARGEST_N by the sieve: start from n and take away n / p for each prime p
// that divides n.
std::vector<int> sieved_totients() {
    std::vector<int> phi(LARGEST_N + 1);
    for (int n = 0; n <= LARGEST_N; ++n) {
        phi[static_cast<std::size_t>(n)] = n;
    }
    for (int p = 2; p <= LARGEST_N; ++p) {
        if (phi[static_cast<std::size_t>(p)] == p) {  // untouched: p is prime
            for (int m = p; m <= LARGEST_N; m += p) {
                phi[static_cast<std::size_t>(m)] -= phi[static_cast<std::size_t>(m)] / p;
            }
        }
    }
    return phi;
}

const std::vector<int> PHI = sieved_totients();

int phi_of(int n) {
    return PHI[static_cast<std::size_t>(n)];
}

int sum_to(int n) {
    int sum = 0;
    for (int k = 1; k <= n; ++k) {
        sum += phi_of(k);
    }
    return sum;
}

using Factors = std::vector<std::pair<int, int>>;

// The prime powers of n by trial division up to its square root, primes increasing.
Factors trial_division(int n) {
    Factors found;
    for (int d = 2; d * d <= n; ++d) {
        int k = 0;
        for (; n % d == 0; n /= d) {
            ++k;
        }
        if (k > 0) {
            found.emplace_back(d, k);
        }
    }
    if (n > 1) {
        found.emplace_back(n, 1);
    }
    return found;
}

bool is_prime(int n) {
    if (n < 2) {
        return false;
    }
    for (int d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

// The scales of each page by the stated rule, in single precision.
float x_scale_for(int last) {
    return std::min(6.0F, static_cast<float>(600.0 / last));
}

float y_scale_for(int last, bool running_sum_page) {
    return running_sum_page ? std::min(0.15F, static_cast<float>(500.0 / sum_to(last)))
                            : std::min(5.0F, static_cast<float>(500.0 / (last - 1)));
}

int column_of(int n, float scale) {
    return static_cast<int>(30.0 + n * static_cast<double>(scale));
}

int row_of(int value, float scale) {
    return static_cast<int>(590.0 - value * static_cast<double>(scale));
}

// Page 1 (the totient page) or page 2 drawn as the run draws it up to its wait, the
// factorisations it prints sent nowhere, and its data read back.
JsonValue page_of(int last, int page) {
    last_n = last;
    const Offscreen offscreen;
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    draw_totient_page();
    if (page == 2) {
        draw_running_sum_page();
    }
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(nowhere);
    close(kept);
    const std::string text = page_data({page, page == 2});
    // Reading the data changes nothing the run goes on with.
    const float x_before = x_scale;
    const float y_before = y_scale;
    EXPECT_EQ(page_data({page, page == 2}), text);
    EXPECT_EQ(x_scale, x_before);
    EXPECT_EQ(y_scale, y_before);
    return parse_json(text);
}

std::vector<int> pair_of(const JsonValue& value) {
    std::vector<int> pair;
    for (const JsonValue& item : value.values) {
        pair.push_back(item.integer());
    }
    return pair;
}

// The last n explored: the program's, the smallest, the first past the program's scales, and the
// largest, where every scale is fitted.
const int LAST_NS[] = {100, 2, 101, 1000};

TEST(PageData, HeaderScalesOriginAndAxes) {
    for (const int last : LAST_NS) {
        for (const int page : {1, 2}) {
            SCOPED_TRACE("N = " + std::to_string(last) + ", page " + std::to_string(page));
            const JsonValue data = page_of(last, page);
            ASSERT_GE(data.keys.size(), 3U);
            EXPECT_EQ(data.keys[0], "program");
            EXPECT_EQ(data.keys[1], "page");
            EXPECT_EQ(data.keys[2], "last");
            EXPECT_EQ(data["program"].string, "totient_plot");
            EXPECT_EQ(data["page"].integer(), page);
            EXPECT_EQ(data["last"].boolean, page == 2);
            EXPECT_EQ(data["kind"].string, page == 1 ? "totient" : "running_sum");
            EXPECT_EQ(data["last_n"].integer(), last);
            // Exactly the single-precision value: read as a double it is the float itself.
            EXPECT_EQ(data["x_scale"].number, static_cast<double>(x_scale_for(last)));
            EXPECT_EQ(data["y_scale"].number, static_cast<double>(y_scale_for(last, page == 2)));
            EXPECT_EQ(pair_of(data["origin"]), (std::vector<int>{30, 590}));
            EXPECT_EQ(pair_of(data["axes"]["x"]["from"]), (std::vector<int>{30, 590}));
            EXPECT_EQ(pair_of(data["axes"]["x"]["to"]), (std::vector<int>{730, 590}));
            EXPECT_EQ(pair_of(data["axes"]["y"]["from"]), (std::vector<int>{30, 590}));
            EXPECT_EQ(pair_of(data["axes"]["y"]["to"]), (std::vector<int>{30, 40}));
        }
    }
}

TEST(PageData, TheProgramsScalesUpToOneHundred) {
    EXPECT_EQ(page_of(100, 1)["x_scale"].number, 6.0);
    EXPECT_EQ(page_of(100, 1)["y_scale"].number, 5.0);
    // 0.15 in single precision, a little more than 0.15.
    const double running = page_of(100, 2)["y_scale"].number;
    EXPECT_EQ(running, static_cast<double>(0.15F));
    EXPECT_GT(running, 0.15);
    // Beyond 100 the x scale is 600 / N: 0.6 at N = 1000.
    EXPECT_EQ(page_of(1000, 1)["x_scale"].number, static_cast<double>(0.6F));
}

TEST(PageData, EveryPointsValuesAgainstTheSieveAndTrialDivision) {
    for (const int last : LAST_NS) {
        for (const int page : {1, 2}) {
            SCOPED_TRACE("N = " + std::to_string(last) + ", page " + std::to_string(page));
            const JsonValue data = page_of(last, page);
            const JsonValue& points = data["points"];
            ASSERT_EQ(points.size(), static_cast<std::size_t>(last));
            int sum = 0;
            for (int n = 1; n <= last; ++n) {
                const JsonValue& point = points[static_cast<std::size_t>(n - 1)];
                sum += phi_of(n);
                ASSERT_EQ(point["n"].integer(), n);
                EXPECT_EQ(point["phi"].integer(), phi_of(n)) << "n = " << n;
                EXPECT_EQ(point["sum"].integer(), sum) << "n = " << n;
                EXPECT_EQ(point["prime"].boolean, is_prime(n)) << "n = " << n;
                Factors factors;
                for (const JsonValue& power : point["factors"].values) {
                    ASSERT_EQ(power.size(), 2U);
                    factors.emplace_back(power[0].integer(), power[1].integer());
                }
                EXPECT_EQ(factors, trial_division(n)) << "n = " << n;
            }
        }
    }
}

TEST(PageData, WorkedValues) {
    struct Worked {
        int n;
        int phi;
        bool prime;
        Factors factors;
    };
    const std::vector<Worked> cases{
        {1, 1, false, {}},
        {2, 1, true, {{2, 1}}},
        {37, 36, true, {{37, 1}}},
        {97, 96, true, {{97, 1}}},
        {100, 40, false, {{2, 2}, {5, 2}}},
        {840, 192, false, {{2, 3}, {3, 1}, {5, 1}, {7, 1}}},  // the most distinct primes
        {997, 996, true, {{997, 1}}},
        {1000, 400, false, {{2, 3}, {5, 3}}},
    };
    for (const int last : {100, 1000}) {
        const JsonValue data = page_of(last, 1);
        for (const Worked& w : cases) {
            if (w.n > last) {
                continue;
            }
            SCOPED_TRACE("N = " + std::to_string(last) + ", n = " + std::to_string(w.n));
            const JsonValue& point = data["points"][static_cast<std::size_t>(w.n - 1)];
            EXPECT_EQ(point["phi"].integer(), w.phi);
            EXPECT_EQ(point["prime"].boolean, w.prime);
            Factors factors;
            for (const JsonValue& power : point["factors"].values) {
                factors.emplace_back(power[0].integer(), power[1].integer());
            }
            EXPECT_EQ(factors, w.factors);
        }
    }
    // The running sum up to the program's last n, as its second page reaches it.
    EXPECT_EQ(page_of(100, 2)["points"][99]["sum"].integer(), 3044);
}

TEST(PageData, PixelsAndDotBoxesByTheDrawingRules) {
    for (const int last : LAST_NS) {
        for (const int page : {1, 2}) {
            SCOPED_TRACE("N = " + std::to_string(last) + ", page " + std::to_string(page));
            const bool running = page == 2;
            const float xs = x_scale_for(last);
            const float ys = y_scale_for(last, running);
            const JsonValue data = page_of(last, page);
            int sum = 0;
            for (int n = 1; n <= last; ++n) {
                sum += phi_of(n);
                const JsonValue& point = data["points"][static_cast<std::size_t>(n - 1)];
                const int x = column_of(n, xs);
                const int y = row_of(running ? sum : phi_of(n), ys);
                ASSERT_EQ(point["x"].integer(), x) << "n = " << n;
                ASSERT_EQ(point["y"].integer(), y) << "n = " << n;
                // On the page, as the fitted scales promise.
                EXPECT_LE(x, 630);
                EXPECT_GE(y, 89);
                if (running && n == 1) {
                    EXPECT_TRUE(point["box"].kind == JsonValue::Kind::null);
                } else {
                    EXPECT_EQ(pair_of(point["box"]), (std::vector<int>{x - 2, y - 2, 5, 5}))
                        << "n = " << n;
                }
            }
        }
    }
}

TEST(PageData, ThePointsOfTheWorkedTable) {
    const JsonValue pages[] = {page_of(100, 1), page_of(100, 2)};
    for (const PlottedPoint& p : PLOTTED_POINTS) {
        const JsonValue& totient = pages[0]["points"][static_cast<std::size_t>(p.n - 1)];
        const JsonValue& running = pages[1]["points"][static_cast<std::size_t>(p.n - 1)];
        EXPECT_EQ(totient["x"].integer(), p.totient_x) << "n = " << p.n;
        EXPECT_EQ(totient["y"].integer(), p.totient_y) << "n = " << p.n;
        EXPECT_EQ(running["sum"].integer(), p.running_sum) << "n = " << p.n;
        EXPECT_EQ(running["x"].integer(), p.running_x) << "n = " << p.n;
        EXPECT_EQ(running["y"].integer(), p.running_y) << "n = " << p.n;
    }
    // At N = 1000 the largest prime: x = 30 + 997 * 0.6 = 628.2, y = 590 - 996 * 500 / 999
    // = 91.5, both truncated.
    const JsonValue largest = page_of(1000, 1);
    const JsonValue& prime = largest["points"][996];
    EXPECT_EQ(prime["x"].integer(), 628);
    EXPECT_EQ(prime["y"].integer(), 91);
    EXPECT_EQ(pair_of(prime["box"]), (std::vector<int>{626, 89, 5, 5}));
}

bool round_step(int step) {
    while (step % 10 == 0) {
        step /= 10;
    }
    return step == 1 || step == 2 || step == 5;
}

struct Tick {
    int value;
    int pixel;
};

std::vector<Tick> ticks_of(const JsonValue& ticks, const char* pixel) {
    std::vector<Tick> found;
    for (const JsonValue& tick : ticks.values) {
        found.push_back({tick["value"].integer(), tick[pixel].integer()});
    }
    return found;
}

TEST(PageData, TicksAtRoundStepsOnTheAxes) {
    for (const int last : LAST_NS) {
        for (const int page : {1, 2}) {
            SCOPED_TRACE("N = " + std::to_string(last) + ", page " + std::to_string(page));
            const bool running = page == 2;
            const float xs = x_scale_for(last);
            const float ys = y_scale_for(last, running);
            int largest = 0;
            for (int n = 1; n <= last; ++n) {
                largest = std::max(largest, phi_of(n));
            }
            if (running) {
                largest = sum_to(last);
            }
            const JsonValue data = page_of(last, page);
            struct Axis {
                std::vector<Tick> ticks;
                int largest;
                bool along_n;
            };
            const Axis axes[] = {{ticks_of(data["ticks"]["n"], "x"), last, true},
                                 {ticks_of(data["ticks"]["value"], "y"), largest, false}};
            for (const Axis& axis : axes) {
                SCOPED_TRACE(axis.along_n ? "n" : "value");
                // Five to ten, or one for each value from 0 when the largest is under 4.
                ASSERT_GE(axis.ticks.size(), std::min(5U, static_cast<unsigned>(axis.largest) + 1));
                EXPECT_LE(axis.ticks.size(), 10U);
                const int step = axis.ticks[1].value;
                EXPECT_TRUE(round_step(step)) << step;
                // The smallest such step that keeps to ten ticks: the next smaller would give
                // more.
                for (int smaller = 1; smaller < step; ++smaller) {
                    if (round_step(smaller)) {
                        EXPECT_GT(axis.largest / smaller + 1, 10) << smaller;
                    }
                }
                EXPECT_EQ(axis.ticks.front().value, 0);
                EXPECT_LE(axis.ticks.back().value, axis.largest);
                EXPECT_GT(axis.ticks.back().value + step, axis.largest);
                for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
                    const Tick& t = axis.ticks[i];
                    EXPECT_EQ(t.value, static_cast<int>(i) * step);
                    if (axis.along_n) {
                        EXPECT_EQ(t.pixel, column_of(t.value, xs)) << t.value;
                        EXPECT_GE(t.pixel, 30);
                        EXPECT_LE(t.pixel, 730);
                    } else {
                        EXPECT_EQ(t.pixel, row_of(t.value, ys)) << t.value;
                        EXPECT_GE(t.pixel, 40);
                        EXPECT_LE(t.pixel, 590);
                    }
                    if (i > 0) {
                        // Further along the axis, or on the same pixel where the page's scale
                        // is under a pixel per step (the running sums of a small N).
                        if (axis.along_n) {
                            EXPECT_GT(t.pixel, axis.ticks[i - 1].pixel);
                        } else {
                            EXPECT_LE(t.pixel, axis.ticks[i - 1].pixel);
                        }
                    }
                }
            }
        }
    }
}

TEST(PageData, WorkedTicksOfTheProgramsPages) {
    const JsonValue totient = page_of(100, 1);
    const JsonValue running = page_of(100, 2);
    std::vector<std::pair<int, int>> n_ticks;
    for (const Tick& t : ticks_of(totient["ticks"]["n"], "x")) {
        n_ticks.emplace_back(t.value, t.pixel);
    }
    EXPECT_EQ(n_ticks, (std::vector<std::pair<int, int>>{
                           {0, 30}, {20, 150}, {40, 270}, {60, 390}, {80, 510}, {100, 630}}));
    // phi reaches 96 at n = 97: steps of 10 up to 90.
    std::vector<std::pair<int, int>> phi_ticks;
    for (const Tick& t : ticks_of(totient["ticks"]["value"], "y")) {
        phi_ticks.emplace_back(t.value, t.pixel);
    }
    EXPECT_EQ(phi_ticks, (std::vector<std::pair<int, int>>{{0, 590},
                                                           {10, 540},
                                                           {20, 490},
                                                           {30, 440},
                                                           {40, 390},
                                                           {50, 340},
                                                           {60, 290},
                                                           {70, 240},
                                                           {80, 190},
                                                           {90, 140}}));
    // Sums to 3044: steps of 500. The multiples of 20 come one row higher than 590 - 0.15 * v,
    // as the points do, the scale being a little more than 0.15.
    std::vector<std::pair<int, int>> sum_ticks;
    for (const Tick& t : ticks_of(running["ticks"]["value"], "y")) {
        sum_ticks.emplace_back(t.value, t.pixel);
    }
    EXPECT_EQ(sum_ticks, (std::vector<std::pair<int, int>>{{0, 590},
                                                           {500, 514},
                                                           {1000, 439},
                                                           {1500, 364},
                                                           {2000, 289},
                                                           {2500, 214},
                                                           {3000, 139}}));
}

}  // namespace
