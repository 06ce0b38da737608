// Plots Euler's totient phi(n) and its running sum for n = 1 to 100 on two pages, and prints the
// prime factorisation of every n from 2 to 100 on the way.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pages.h"
#include "raster/raster.h"

namespace {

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

    last_n = PROGRAM_LAST_N;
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
        std::fprintf(stderr, "totient_plot: could not write the output: %s\n",
                     std::strerror(output_error != 0 ? output_error : EIO));
        return 1;
    }
    return 0;
}
