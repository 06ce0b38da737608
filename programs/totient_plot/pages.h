// The two pages of the plot for n = 1 to last_n: phi(n), then its running sum, each with its
// dots, the lines between them and the two axes, drawn into screen.
#pragma once

namespace totient_plot {

// The program's last n, and the largest one the table holds.
inline constexpr int PROGRAM_LAST_N = 100;
inline constexpr int MAX_LAST_N = 1000;

// The last n plotted, 2 to MAX_LAST_N; the program's is PROGRAM_LAST_N.
extern int last_n;

// Indexed by n from 1 to last_n: phi(n), filled by draw_totient_page and read back by
// draw_running_sum_page. Entry 0 is not used.
extern int totient_table[MAX_LAST_N + 1];

// The scales of each page. Up to n = 100 they are the program's, 6 pixels per n and 5 per unit of
// phi, or 0.15 per unit of the running sum; beyond, the smaller of those and the scale that puts
// the largest value the page can hold at 600 pixels right or 500 up: x_scale = min(6, 600 / n),
// y_scale = min(5, 500 / (n - 1)) on the totient page (phi(k) <= k - 1) and
// min(0.15, 500 / S(n)) on the running-sum page, each in single precision. So every point lies
// within x = 30 to 630 and y = 89 to 590, and no drawing leaves the page.
void set_totient_scales();
void set_running_sum_scales();

// Sets the scales, computes phi(n) for n = 2 to last_n with totient (which prints the factor
// pairs of each n), stores it and draws the page: the dot of n = 1, then each n's dot and the line
// from the previous point, then the axes. Neither clears nor presents the page.
void draw_totient_page();

// Sets the scales and draws the running sums of the stored phi values from the point of n = 1,
// which gets no dot, to n = last_n, then the axes. Prints nothing; neither clears nor presents.
void draw_running_sum_page();

// The whole run for last_n: the window, the totient page presented and waited on, then the
// running-sum page presented and waited on. What has been printed reaches standard output
// before each wait: the factorisations end without a line break, so stdio would otherwise keep
// them until the program ends, and a signal that ends it during a wait would lose them. Returns
// the exit status: 0, or 1 after a line on standard error when the factorisations could not all
// be written.
int run_totient_plot();

}  // namespace totient_plot
