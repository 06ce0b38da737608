// crt_factorial's explorer entry: n! rebuilt from its residues modulo primes of the learner's
// own, in the program's own 32-bit steps.
#include <climits>
#include <cstdint>
#include <cstdio>

#include "congruence/congruence.h"
#include "console/console.h"
#include "crt_factorial/data.h"
#include "crt_factorial/rebuild.h"
#include "explore/entry.h"
#include "explore/factorial.h"
#include "explore/text.h"

namespace crt_factorial {

namespace {

constexpr int MAX_N = 100;
// factorial_int wraps from 13! on, which the run shows on purpose.
constexpr int INT_WRAP_FROM = 13;

static_assert(MAX_PRIMES == explore::MAX_FACTORIAL_PRIMES, "the tables hold every prime read");

std::vector<int> primes_set() {
    return {moduli, moduli + prime_count};
}

// Whether a step of the rebuild for n and the primes passes the int range: a product
// inverse * M, that reduced times the residue, or the running sum plus a term. Worked out in
// 64 bits step by step as the rebuild takes them; each reduction is exact below the product.
bool rebuild_passes_int(int n, const std::vector<int>& primes) {
    const std::int64_t product = explore::primes_product(primes);
    std::int64_t sum = 0;
    for (const int p : primes) {
        const std::int64_t others = product / p;
        const std::int64_t inverse = mod_inverse_quiet(static_cast<int>(others % p), p);
        std::int64_t residue = 1 % p;
        for (int i = 2; i <= n; ++i) {
            residue = residue * i % p;
        }
        const std::int64_t unreduced = inverse * others;
        const std::int64_t scaled = unreduced % product;
        const std::int64_t term = scaled * residue;
        const std::int64_t total = sum + term % product;
        if (unreduced > INT_MAX || term > INT_MAX || total > INT_MAX) {
            return true;
        }
        sum = total % product;
    }
    return false;
}

std::string help() {
    return "nt-explore crt_factorial N P,P,...\n" +
           explore::tr(
               "  Rebuilds N! (N from 0 to 100) from its residues modulo 1 to 9 distinct "
               "primes up to\n"
               "  10007, in 32-bit integers, as crt_factorial rebuilds 11! from "
               "3,5,7,11,13,17,19,23.\n"
               "  The product of the primes must stay within 2147483647, and so must "
               "every step of\n"
               "  the rebuild (its products and its running sum). From N = 13 on, N! "
               "passes the int\n"
               "  range and wraps, and the run says so; the rebuild gives N! only where "
               "the product\n"
               "  of the primes exceeds it, and the run says when it does not.\n") +
           explore::own_numbers_line("11 3,5,7,11,13,17,19,23");
}

std::string read(const std::vector<std::string>& numbers) {
    int n = 0;
    std::vector<int> primes;
    if (std::string problem =
            explore::read_factorial_numbers("crt_factorial", numbers, MAX_N, n, primes);
        !problem.empty()) {
        return problem;
    }
    if (rebuild_passes_int(n, primes)) {
        return explore::tr(
            "crt_factorial: with these primes a step of the rebuild passes "
            "2147483647, so its result would be wrong");
    }
    n_value = n;
    prime_count = static_cast<int>(primes.size());
    for (int j = 0; j < prime_count; ++j) {
        moduli[j] = primes[static_cast<std::size_t>(j)];
    }
    return "";
}

std::vector<std::string> notes() {
    std::vector<std::string> lines;
    if (n_value >= INT_WRAP_FROM) {
        lines.push_back(explore::format(
            explore::tr("{0}! passes the int range: factorial_int wraps around, and its lines "
                        "show the wrapped value"),
            {n_value}));
    }
    if (std::int64_t factorial = 0;
        !explore::product_exceeds_factorial(primes_set(), n_value, factorial)) {
        lines.push_back(explore::factorial_reach(primes_set(), n_value));
    }
    return lines;
}

int run() {
    rebuild_factorial();
    return finish_console_program();
}

explore::PageDrawn draw_page(int /*page*/) {
    rebuild_factorial();
    std::fflush(stdout);
    return {};
}

}  // namespace

extern const explore::Entry explorer{
    help, "11 3,5,7,11,13,17,19,23", read, notes, run, draw_page, page_data};

}  // namespace crt_factorial
