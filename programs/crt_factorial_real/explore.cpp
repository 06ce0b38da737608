// crt_factorial_real's explorer entry: n! rebuilt from its residues modulo primes of the
// learner's own, carried in long double as the program carries it.
#include <cstdint>
#include <cstdio>

#include "console/console.h"
#include "crt_factorial_real/data.h"
#include "crt_factorial_real/rebuild_real.h"
#include "explore/entry.h"
#include "explore/factorial.h"
#include "explore/text.h"

namespace crt_factorial_real {

namespace {

// The largest n whose factorial an int holds, as the check of each residue needs.
constexpr int MAX_N = 12;

// read copies the primes into moduli with no bound of its own, so this equality is what ties the
// size of the tables to the limit on the explorer's side.
static_assert(MAX_PRIMES == explore::MAX_FACTORIAL_PRIMES, "the tables hold every prime read");

// Takes the first prime_count entries of moduli, so it reflects the numbers that read stored last.
std::vector<int> primes_set() {
    return {moduli, moduli + prime_count};
}

std::string help() {
    return "nt-explore crt_factorial_real N P,P,...\n" +
           explore::tr(
               "  Rebuilds N! (N from 0 to 12, the largest whose factorial an int "
               "holds, as the check\n"
               "  of each residue needs) from its residues modulo 1 to 9 distinct primes "
               "up to 10007,\n"
               "  in floating point, as crt_factorial_real rebuilds 8! from 71,73,79,83. "
               "The product\n"
               "  of the primes must stay within 2147483647.\n") +
           explore::own_numbers_line("8 71,73,79,83");
}

std::string read(const std::vector<std::string>& numbers) {
    int n = 0;
    std::vector<int> primes;
    if (std::string problem =
            explore::read_factorial_numbers("crt_factorial_real", numbers, MAX_N, n, primes);
        !problem.empty()) {
        // Returning here, before a global is written, leaves the numbers of the previous run in
        // place when the new ones are refused.
        return problem;
    }
    n_value = n;
    prime_count = static_cast<int>(primes.size());
    for (int i = 0; i < prime_count; ++i) {
        moduli[i] = primes[static_cast<std::size_t>(i)];
    }
    return "";
}

// The rebuilding gives n! modulo the product of the primes, so a product that does not exceed n!
// gets a note. For 8 with 71,73 the product is 5183 and the value rebuilt is 4039, not 40320.
std::vector<std::string> notes() {
    std::vector<std::string> lines;
    if (std::int64_t factorial = 0;
        !explore::product_exceeds_factorial(primes_set(), n_value, factorial)) {
        lines.push_back(explore::factorial_reach(primes_set(), n_value));
    }
    return lines;
}

int run() {
    rebuild_factorial_real();
    return finish_console_program();
}

// The page number is ignored because the run is a single page; each call repeats the whole work
// from the globals. The flush pushes out text still held in the stdio buffer.
explore::PageDrawn draw_page(int /*page*/) {
    rebuild_factorial_real();
    std::fflush(stdout);
    return {};
}

}  // namespace

// A const at namespace scope has internal linkage by default; extern lets other source files link
// to this entry.
extern const explore::Entry explorer{help, "8 71,73,79,83", read, notes, run, draw_page, page_data};

}  // namespace crt_factorial_real
