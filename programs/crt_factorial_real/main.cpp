// Rebuilds 8! from its residues modulo the primes 71, 73, 79 and 83, carrying the
// reconstruction in long double.
#include <cstdio>

#include "congruence/congruence.h"
#include "congruence/crt.h"
#include "congruence/sieve.h"
#include "console/console.h"

namespace {

constexpr int N_VALUE = 8;
constexpr int SIEVE_LIMIT = 200;
constexpr int COMPACT_FROM = 70;
constexpr int PRIME_COUNT = 4;

int sieve[SIEVE_LIMIT + 1];
int moduli[PRIME_COUNT];
int residues[PRIME_COUNT];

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
    const long double f = factorial_real(N_VALUE);
    std::printf("factorielle(%d)=%3.0Lf\n\n", N_VALUE, f);

    fill_sieve(sieve, SIEVE_LIMIT);
    compact_sieve();
    for (int i = 0; i < PRIME_COUNT; ++i) {
        moduli[i] = sieve[COMPACT_FROM + i];
        std::printf("%d ", moduli[i]);
    }

    long double n = 1.0L;
    for (int i = 0; i < PRIME_COUNT; ++i) {
        n *= moduli[i];
    }
    std::printf("\nModulo produit=%3.0Lf ", n);

    for (int i = 0; i < PRIME_COUNT; ++i) {
        const int m = moduli[i];
        residues[i] = factorial_residue(N_VALUE, m);
        std::printf("\n%d %d", residues[i], static_cast<int>(factorial_real(N_VALUE)) % m);
    }

    long double x = 0.0L;
    for (int i = 0; i < PRIME_COUNT; ++i) {
        const int others = product_of_others(moduli, 0, PRIME_COUNT - 1, i);
        const int inverse = mod_inverse(others % moduli[i], moduli[i]);
        // With these moduli no h reaches n, so this reduction never subtracts; it stays so that
        // other moduli would still be reduced.
        const long double h = reduce_down_real(static_cast<long double>(inverse) * others, n);
        const long double o = reduce_real(h * residues[i], n);
        x = reduce_real(x + o, n);
        std::printf("    ****** cumul=%3.0Lf", x);
    }
    std::printf("\n\nx=%3.0Lf", x);
    return finish_console_program();
}
