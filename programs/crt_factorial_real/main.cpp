// Rebuilds 8! from its residues modulo the primes 71, 73, 79 and 83, carrying the
// reconstruction in long double.
#include "congruence/sieve.h"
#include "console/console.h"
#include "crt_factorial_real/rebuild_real.h"

using namespace crt_factorial_real;

namespace {

constexpr int N_VALUE = 8;
constexpr int SIEVE_LIMIT = 200;
constexpr int COMPACT_FROM = 70;
constexpr int PRIME_COUNT = 4;

int sieve[SIEVE_LIMIT + 1];

// Slides every prime above 70 down over the zeros below it, so that the primes from 71 on
// stand in order from entry 70.
void compact_sieve() {
    for (int j = COMPACT_FROM; j <= SIEVE_LIMIT; ++j) {
        if (sieve[j] > COMPACT_FROM) {
            int k = j;
            while (k > COMPACT_FROM && sieve[k - 1] == 0) {
                sieve[k - 1] = sieve[k];
                sieve[k] = 0;
                --k;
            }
        }
    }
}

}  // namespace

int main() {
    n_value = N_VALUE;
    fill_sieve(sieve, SIEVE_LIMIT);
    compact_sieve();
    prime_count = PRIME_COUNT;
    for (int i = 0; i < PRIME_COUNT; ++i) {
        moduli[i] = sieve[COMPACT_FROM + i];
    }
    rebuild_factorial_real();
    return finish_console_program();
}
