// The two pages of the plot for n = 1 to last_n: phi(n), then its running sum, each with its
// dots, the lines between them and the two axes, drawn into screen.
#pragma once

namespace totient_plot {

// The program's last n, and the largest one the table holds.
inline constexpr int PROGRAM_LAST_N = 100;
inline constexpr int MAX_LAST_N = 1000;

// The last n plotted, 2 to MAX_LAST_N; the program's is PROGRAM_LAST_N.
extern int last_n;

// The radius of each point's dot (fill_disc's radius 2: five pixels across and five down), and
// the far ends of the two axes, which start from the origin.
inline constexpr int DOT_RADIUS = 2;
inline constexpr int AXIS_END_X = 730;
inline constexpr int AXIS_END_Y = 40;

// Indexed by n from 1 to last_n, filled by draw_totient_page: phi(n), and the running sum
// phi(1) + ... + phi(n) that the running-sum page plots and scales to. Entry 0 is not used.
extern int totient_table[MAX_LAST_N + 1];
extern int running_sum_table[MAX_LAST_N + 1];

// At most four distinct primes divide an n up to MAX_LAST_N, since 2 * 3 * 5 * 7 * 11 = 2310.
inline constexpr int MAX_PRIME_FACTORS = 4;
static_assert(2 * 3 * 5 * 7 * 11 > MAX_LAST_N);

// Indexed by n from 1 to last_n, filled by draw_totient_page: the prime powers of n as
// factorize found them (whose own tables keep only the last n's), entries 0 to
// factor_count_table[n] - 1 in increasing order of the prime. n = 1 has none. Entry 0 is not
// used.
extern int factor_count_table[MAX_LAST_N + 1];
extern int factor_prime_table[MAX_LAST_N + 1][MAX_PRIME_FACTORS];
extern int factor_exponent_table[MAX_LAST_N + 1][MAX_PRIME_FACTORS];

// The scales of each page. Up to n = 100 they are the program's, 6 pixels per n and 5 per unit of
// phi, or 0.15 per unit of the running sum; beyond, the smaller of those and the scale that puts
// the largest value the page can hold at 600 pixels right or 500 up: x_scale = min(6, 600 / n),
// y_scale = min(5, 500 / (n - 1)) on the totient page (phi(k) <= k - 1) and
// min(0.15, 500 / S(n)) on the running-sum page, each in single precision. So every point lies
// within x = 30 to 630 and y = 89 to 590, and no drawing leaves the page.
void set_totient_scales();
void set_running_sum_scales();

// Sets the scales, computes phi(n) for n = 2 to last_n with totient (which prints the factor
// pairs of each n), stores it with its running sum and the prime powers of n, and draws the
// page: the dot of n = 1, then each n's dot and the line from the previous point, then the axes.
// Neither clears nor presents the page.
void draw_totient_page();

// Sets the scales and draws the stored running sums from the point of n = 1, which gets no dot,
// to n = last_n, then the axes. Prints nothing; neither clears nor presents.
void draw_running_sum_page();

// The whole run for last_n: the window, the totient page presented and waited on, then the
// running-sum page presented and waited on. What has been printed reaches standard output
// before each wait: the factorisations end without a line break, so stdio would otherwise keep
// them until the program ends, and a signal that ends it during a wait would lose them. Returns
// the exit status: 0, or 1 after a line on standard error when the factorisations could not all
// be written.
int run_totient_plot();

}  // namespace totient_plot
