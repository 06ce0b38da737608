// Plots Euler's totient phi(n) and its running sum for n = 1 to 100 on two pages, and prints the
// prime factorisation of every n from 2 to 100 on the way.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "plot.h"
#include "raster/raster.h"
#include "totient.h"

namespace {

constexpr int LAST_N = 100;
constexpr int DOT_RADIUS = 2;
constexpr int AXIS_END_X = 730;
constexpr int AXIS_END_Y = 40;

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

// The first error met in writing the factorisations, or 0.
int output_error = 0;

// Hands what has been printed to standard output. Called before each wait: the factorisations
// end without a line break, so stdio would otherwise keep them until the program ends, and a
// signal that ends it during a wait would lose them.
void flush_output() {
    if (std::fflush(stdout) != 0 && output_error == 0) {
        output_error = errno != 0 ? errno : EIO;
    }
}

}  // namespace

int main() {
    open_window();
    clear_page();

    // Indexed by n; entry 0 is not used.
    int totient_table[LAST_N + 1] = {};

    x_scale = 6.0F;
    y_scale = 5.0F;
    totient_table[1] = 1;
    int previous_x = map_x(1);
    int previous_y = map_y(1);
    fill_disc(previous_x, previous_y, DOT_RADIUS, colour_black);
    for (int n = 2; n <= LAST_N; ++n) {
        totient_table[n] = totient(n);
        plot_point(n, totient_table[n], previous_x, previous_y);
    }
    draw_axes();
    present_page();
    flush_output();
    wait_key_or_quit();

    clear_page();
    x_scale = 6.0F;
    y_scale = 0.15F;
    int running_sum = 1;
    // The curve starts from the point of n = 1, which gets no dot on this page.
    previous_x = map_x(1);
    previous_y = map_y(1);
    for (int n = 2; n <= LAST_N; ++n) {
        running_sum += totient_table[n];
        plot_point(n, running_sum, previous_x, previous_y);
    }
    draw_axes();
    present_page();
    // Nothing is printed on this page; the flush only keeps every wait alike.
    flush_output();
    wait_key_or_quit();

    // The factorisations are part of what the program shows: if they could not all be written,
    // the run says so rather than end as if they had been.
    flush_output();
    if (output_error != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "totient_plot: could not write the output: %s\n",
                     std::strerror(output_error != 0 ? output_error : EIO));
        return 1;
    }
    return 0;
}
