// totient_plot's explorer entry: φ(n) and its running sum plotted for n = 1 to a last n of the
// learner's own.
#include <cstdio>

#include "explore/entry.h"
#include "explore/numbers.h"
#include "explore/text.h"
#include "raster/raster.h"
#include "totient_plot/data.h"
#include "totient_plot/pages.h"
#include "totient_plot/plot.h"

namespace totient_plot {

namespace {

constexpr int MIN_LAST_N = 2;

std::string help() {
    return "nt-explore totient_plot N\n" +
           explore::tr(
               "  Plots phi(n) and its running sum for n = 1 to N (N from 2 to 1000) on two "
               "pages,\n"
               "  printing the factor pairs of every n from 2 to N, as totient_plot does for N = "
               "100.\n"
               "  Up to N = 100 the scales are the program's; beyond, the axes shrink so that "
               "every\n"
               "  point stays on the page.\n") +
           explore::own_numbers_line("100");
}

std::string read(const std::vector<std::string>& numbers) {
    int n = 0;
    if (numbers.size() != 1 || !explore::read_number(numbers[0], MAX_LAST_N, n) || n < MIN_LAST_N) {
        return explore::tr("totient_plot takes one number N from 2 to 1000");
    }
    last_n = n;
    return "";
}

std::vector<std::string> notes() {
    return {};
}

int run() {
    return run_totient_plot();
}

explore::PageDrawn draw_page(int page) {
    explore::PageDrawn drawn{1, false};
    clear_page();
    // The running sums come from the values the first page stores.
    draw_totient_page();
    if (page >= 2) {
        clear_page();
        draw_running_sum_page();
        drawn = {2, true};
    }
    std::fflush(stdout);
    return drawn;
}

}  // namespace

extern const explore::Entry explorer{help, "100", read, notes, run, draw_page, page_data};

}  // namespace totient_plot
