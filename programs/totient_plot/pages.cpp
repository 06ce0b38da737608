#include "totient_plot/pages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "raster/raster.h"
#include "totient_plot/plot.h"
#include "totient_plot/totient.h"

namespace totient_plot {

int last_n = PROGRAM_LAST_N;
int totient_table[MAX_LAST_N + 1];
int running_sum_table[MAX_LAST_N + 1];
int factor_count_table[MAX_LAST_N + 1];
int factor_prime_table[MAX_LAST_N + 1][MAX_PRIME_FACTORS];
int factor_exponent_table[MAX_LAST_N + 1][MAX_PRIME_FACTORS];

namespace {

constexpr float X_SCALE = 6.0F;
constexpr float TOTIENT_Y_SCALE = 5.0F;
constexpr float RUNNING_SUM_Y_SCALE = 0.15F;
constexpr double PLOT_WIDTH = 600.0;
constexpr double PLOT_HEIGHT = 500.0;

// Marks the value of n with a dot and joins it to the previous point, which it then becomes.
void plot_point(int n, int value, int& previous_x, int& previous_y) {
    const int x = map_x(n);
    const int y = map_y(value);
    fill_disc(x, y, DOT_RADIUS, colour_black);
    draw_line(previous_x, previous_y, x, y, colour_black);
    previous_x = x;
    previous_y = y;
}

void draw_axes() {
    draw_line(ORIGIN_X, ORIGIN_Y, AXIS_END_X, ORIGIN_Y, colour_black);
    draw_line(ORIGIN_X, ORIGIN_Y, ORIGIN_X, AXIS_END_Y, colour_black);
}

// The prime powers that factorize left for n, kept before the next n replaces them.
void record_factors(int n) {
    factor_count_table[n] = factor_count;
    for (int i = 0; i < factor_count; ++i) {
        factor_prime_table[n][i] = factor_prime[i];
        factor_exponent_table[n][i] = factor_exponent[i];
    }
}

float fitted(float program_scale, double span, int largest) {
    return std::min(program_scale, static_cast<float>(span / largest));
}

}  // namespace

void set_totient_scales() {
    x_scale = fitted(X_SCALE, PLOT_WIDTH, last_n);
    y_scale = fitted(TOTIENT_Y_SCALE, PLOT_HEIGHT, last_n - 1);
}

void set_running_sum_scales() {
    x_scale = fitted(X_SCALE, PLOT_WIDTH, last_n);
    y_scale = fitted(RUNNING_SUM_Y_SCALE, PLOT_HEIGHT, running_sum_table[last_n]);
}

void draw_totient_page() {
    set_totient_scales();
    totient_table[1] = 1;
    running_sum_table[1] = 1;
    // 1 has no prime factor.
    factor_count_table[1] = 0;
    int previous_x = map_x(1);
    int previous_y = map_y(1);
    fill_disc(previous_x, previous_y, DOT_RADIUS, colour_black);
    for (int n = 2; n <= last_n; ++n) {
        totient_table[n] = totient(n);
        record_factors(n);
        running_sum_table[n] = running_sum_table[n - 1] + totient_table[n];
        plot_point(n, totient_table[n], previous_x, previous_y);
    }
    draw_axes();
}

void draw_running_sum_page() {
    set_running_sum_scales();
    // The curve starts from the point of n = 1, which gets no dot on this page.
    int previous_x = map_x(1);
    int previous_y = map_y(1);
    for (int n = 2; n <= last_n; ++n) {
        plot_point(n, running_sum_table[n], previous_x, previous_y);
    }
    draw_axes();
}

namespace {

// The first error met in writing the factorisations, or 0.
int output_error = 0;

void flush_output() {
    if (std::fflush(stdout) != 0 && output_error == 0) {
        output_error = errno != 0 ? errno : EIO;
    }
}

}  // namespace

int run_totient_plot() {
    open_window();
    clear_page();
    draw_totient_page();
    present_page();
    flush_output();
    wait_key_or_quit();

    clear_page();
    draw_running_sum_page();
    present_page();
    // Nothing is printed on this page; the flush only keeps every wait alike.
    flush_output();
    wait_key_or_quit();

    // The factorisations are part of what the program shows: if they could not all be written,
    // the run says so rather than end as if they had been.
    flush_output();
    if (output_error != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "%s: could not write the output: %s\n", program_invocation_short_name,
                     std::strerror(output_error != 0 ? output_error : EIO));
        return 1;
    }
    return 0;
}

}  // namespace totient_plot
