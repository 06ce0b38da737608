// Rebuilds 11! from its residues modulo the eight odd primes 3 to 23, in 32-bit integers.
#include <cstdio>

#include "congruence/congruence.h"
#include "congruence/crt.h"
#include "congruence/sieve.h"
#include "console/console.h"

namespace {

constexpr int N_VALUE = 11;
constexpr int SIEVE_LIMIT = 100;
constexpr int PRIME_COUNT = 8;

int sieve[SIEVE_LIMIT + 1];
int moduli[PRIME_COUNT];
int residues[PRIME_COUNT];

}  // namespace

int main() {
    const int f = factorial_int(N_VALUE);
    std::printf("factorielle(%d)=%d\n\n", N_VALUE, f);

    fill_sieve(sieve, SIEVE_LIMIT);
    // 0 stands at its own index too, and 2 is left out: the moduli are the odd primes.
    int taken = 0;
    for (int k = 0; taken < PRIME_COUNT; ++k) {
        if (sieve[k] == k && k >= 3) {
            moduli[taken++] = k;
        }
    }
    for (int j = 0; j < PRIME_COUNT; ++j) {
        std::printf(" %d ", moduli[j]);
    }

    int n = 1;
    for (int j = 0; j < PRIME_COUNT; ++j) {
        n *= moduli[j];
    }
    std::printf("\n\nModulo produit=%d ", n);

    for (int j = 0; j < PRIME_COUNT; ++j) {
        const int p = moduli[j];
        residues[j] = factorial_residue(N_VALUE, p);
        std::printf("\n%d %d", residues[j], factorial_int(N_VALUE) % p);
    }

    int sum = 0;
    for (int j = 0; j < PRIME_COUNT; ++j) {
        const int others = product_of_others(moduli, 0, PRIME_COUNT - 1, j);
        const int inverse = mod_inverse_quiet(others % moduli[j], moduli[j]);
        // Nothing here is negative, so each reduction only subtracts.
        const int scaled = reduce_down_int(inverse * others, n);
        const int term = reduce_down_int(scaled * residues[j], n);
        sum = reduce_down_int(sum + term, n);
    }
    std::printf("\n\nfact(%d) =%d", N_VALUE, sum);
    return finish_console_program();
}
