/*
 * Writes one page of the plot as a JSON object from the tables and scales that drawing has already
 * filled. page_data adds the scales, points, axes and tick marks in turn, and write_point and
 * write_ticks place values through map_x and map_y as the drawing does. Those use the current
 * x_scale and y_scale, so the page described must be the last one drawn.
 */
#include "totient_plot/data.h"

#include <algorithm>
#include <cstdio>

#include "explore/json.h"
#include "totient_plot/pages.h"
#include "totient_plot/plot.h"

namespace totient_plot {

namespace {

// The float's value exactly, as a double written with enough digits to read back the same.
std::string exact_scale(float scale) {
    // Seventeen digits, a sign, a point and an exponent fit in 32 bytes for any finite value.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(scale));
    return text;
}

void point_pair(explore::Json& json, int x, int y) {
    json.open_array().number(x).number(y).close_array();
}

// The smallest of 1, 2, 5, 10, 20, 50, ... whose multiples from 0 to largest are at most ten.
int tick_step(int largest) {
    // The division counts the multiples above 0, and 0 itself makes the tenth mark. Candidates
    // rise, so the first that fits is the smallest: for 100, step 10 gives 10, too many, and step
    // 20 gives 5.
    for (int power = 1;; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            if (largest / (factor * power) <= 9) {
                return factor * power;
            }
        }
    }
}

void write_point(explore::Json& json, int n, bool running_sum_page) {
    const int value = running_sum_page ? running_sum_table[n] : totient_table[n];
    const int count = factor_count_table[n];
    // With scales 6 and 5, n = 7 on the totient page (phi = 6) lands at (72, 560), and its box is
    // [70, 558, 5, 5].
    const int x = map_x(n);
    const int y = map_y(value);
    json.open_object();
    json.key("n").number(n);
    json.key("phi").number(totient_table[n]);
    json.key("sum").number(running_sum_table[n]);
    // The count is tested first, so n = 1 is false without reading an exponent; 4 is false because
    // its exponent is 2.
    json.key("prime").boolean(count == 1 && factor_exponent_table[n][0] == 1);
    json.key("factors").open_array();
    for (int i = 0; i < count; ++i) {
        json.open_array().number(factor_prime_table[n][i]).number(factor_exponent_table[n][i]);
        json.close_array();
    }
    json.close_array();
    json.key("x").number(x);
    json.key("y").number(y);
    json.key("box");
    if (running_sum_page && n == 1) {
        json.raw("null");
    } else {
        // Every point lies within x = 30 to 630 and y = 89 to 590, so the dot is never clipped.
        json.open_array()
            .number(x - DOT_RADIUS)
            .number(y - DOT_RADIUS)
            .number(2 * DOT_RADIUS + 1)
            .number(2 * DOT_RADIUS + 1)
            .close_array();
    }
    json.close_object();
}

void write_ticks(explore::Json& json, int largest, bool along_n) {
    const int step = tick_step(largest);
    json.open_array();
    // The last mark may fall short of largest: 96 gives step 10 and marks 0 to 90.
    for (int value = 0; value <= largest; value += step) {
        json.open_object();
        json.key("value").number(value);
        if (along_n) {
            json.key("x").number(map_x(value));
        } else {
            json.key("y").number(map_y(value));
        }
        json.close_object();
    }
    json.close_array();
}

}  // namespace

std::string page_data(const explore::PageDrawn& drawn) {
    const bool running_sum_page = drawn.page >= 2;
    explore::Json json;
    explore::open_page(json, "totient_plot", drawn);
    json.key("kind").string(running_sum_page ? "running_sum" : "totient");
    json.key("last_n").number(last_n);
    json.key("x_scale").raw(exact_scale(x_scale));
    json.key("y_scale").raw(exact_scale(y_scale));
    json.key("origin");
    point_pair(json, ORIGIN_X, ORIGIN_Y);

    json.key("points").open_array();
    for (int n = 1; n <= last_n; ++n) {
        write_point(json, n, running_sum_page);
    }
    json.close_array();

    json.key("axes").open_object();
    json.key("x").open_object();
    json.key("from");
    point_pair(json, ORIGIN_X, ORIGIN_Y);
    json.key("to");
    point_pair(json, AXIS_END_X, ORIGIN_Y);
    json.close_object();
    json.key("y").open_object();
    json.key("from");
    point_pair(json, ORIGIN_X, ORIGIN_Y);
    json.key("to");
    point_pair(json, ORIGIN_X, AXIS_END_Y);
    json.close_object();
    json.close_object();

    // Each phi(n) is at least 1, so the last running sum is the largest. phi itself rises and
    // falls (phi(97) = 96, phi(100) = 40), so its table is searched.
    const int largest = running_sum_page
                            ? running_sum_table[last_n]
                            : *std::max_element(totient_table + 1, totient_table + last_n + 1);
    json.key("ticks").open_object();
    json.key("n");
    write_ticks(json, last_n, true);
    json.key("value");
    write_ticks(json, largest, false);
    json.close_object();

    // Closes the object that open_page began.
    json.close_object();
    return json.text();
}

}  // namespace totient_plot
