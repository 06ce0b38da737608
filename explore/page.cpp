/*
 * Copies an exploration's numbers into the globals that the programs compute from, then runs one
 * program's work as far as one finished page. draw_page starts with set_program_numbers, so each
 * call works from the exploration it is given and not from what an earlier call left. Console
 * programs print, the others draw on a cleared page, and the returned PageDrawn tells the caller
 * which page it got and whether the run ends there.
 */
#include "page.h"

#include <cstddef>
#include <cstdio>

#include "diagram.h"
#include "matrix.h"
#include "pages.h"
#include "raster/surface.h"
#include "rebuild.h"
#include "rebuild_real.h"
#include "solver.h"

void set_program_numbers(const Exploration& e) {
    if (e.program == "crt_solve") {
        crt_solve::equation_count = static_cast<int>(e.moduli.size());
        // crt_solve's arrays are filled from index 1 while the exploration's vectors start at 0:
        // 1:4 2:9 puts 4 in moduli[1] and 9 in moduli[2], and slot 0 is not written.
        for (int i = 1; i <= crt_solve::equation_count; ++i) {
            const auto index = static_cast<std::size_t>(i - 1);
            crt_solve::residues[i] = e.residues[index];
            crt_solve::moduli[i] = e.moduli[index];
        }
    } else if (e.program == "crt_factorial") {
        crt_factorial::n_value = e.n;
        crt_factorial::prime_count = static_cast<int>(e.primes.size());
        for (int j = 0; j < crt_factorial::prime_count; ++j) {
            crt_factorial::moduli[j] = e.primes[static_cast<std::size_t>(j)];
        }
    } else if (e.program == "crt_factorial_real") {
        crt_factorial_real::n_value = e.n;
        crt_factorial_real::prime_count = static_cast<int>(e.primes.size());
        for (int i = 0; i < crt_factorial_real::prime_count; ++i) {
            crt_factorial_real::moduli[i] = e.primes[static_cast<std::size_t>(i)];
        }
    } else if (e.program == "totient_plot") {
        last_n = e.last_n;
    } else if (e.program == "residue_diagram") {
        first_modulus = e.first_modulus;
        second_modulus = e.second_modulus;
    } else if (e.program == "matrix_powers") {
        matrix_size = e.matrix_size;
        matrix_modulus = e.matrix_modulus;
    }
}

PageDrawn draw_page(const Exploration& e, int page) {
    set_program_numbers(e);
    // Page 1 and the last one, which suits the programs with a single page; totient_plot and
    // matrix_powers change it below.
    PageDrawn drawn{1, true, false, 0, 0};
    if (e.program == "crt_solve") {
        crt_solve::solve_congruences();
    } else if (e.program == "crt_factorial") {
        crt_factorial::rebuild_factorial();
    } else if (e.program == "crt_factorial_real") {
        crt_factorial_real::rebuild_factorial_real();
    } else {
        clear_page();
        if (e.program == "totient_plot") {
            // The running sums come from the values the first page stores.
            draw_totient_page();
            // A page number past 2 also gives the running sums and is reported as page 2, so a
            // caller asking for 3 can tell that the run has fewer.
            if (page >= 2) {
                clear_page();
                draw_running_sum_page();
                drawn.page = 2;
            } else {
                drawn.last = false;
            }
        } else if (e.program == "residue_diagram") {
            // The font, once open, stays open for the next page (the web page redraws at every
            // change of the numbers); each page's labels are checked with it before they are
            // drawn.
            if (label_font == nullptr) {
                open_label_font();
            } else {
                check_page_labels();
            }
            draw_diagram();
        } else {
            map_cell_colours();
            drawn = run_matrix_powers(page);
        }
    }
    std::fflush(stdout);
    return drawn;
}
