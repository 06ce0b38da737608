// Rebuilds 11! from its residues modulo the eight odd primes 3 to 23, in 32-bit integers.
#include "congruence/sieve.h"
#include "console/console.h"
#include "crt_factorial/rebuild.h"

using namespace crt_factorial;

namespace {

constexpr int N_VALUE = 11;
constexpr int SIEVE_LIMIT = 100;
constexpr int PRIME_COUNT = 8;

int sieve[SIEVE_LIMIT + 1];

}  // namespace

int main() {
    n_value = N_VALUE;
    fill_sieve(sieve, SIEVE_LIMIT);
    // 0 stands at its own index too, and 2 is left out: the moduli are the odd primes.
    prime_count = 0;
    for (int k = 0; prime_count < PRIME_COUNT; ++k) {
        if (sieve[k] == k && k >= 3) {
            moduli[prime_count++] = k;
        }
    }
    rebuild_factorial();
    return finish_console_program();
}
