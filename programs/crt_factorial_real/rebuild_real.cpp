/*
 * Computes n! directly, then rebuilds it from its residues, printing each step and recording it in
 * the globals. The product N is formed before the residues and the running sum, as each term is
 * reduced modulo N. The caller sets n_value, prime_count and moduli first; the other globals are
 * overwritten by each run.
 */
#include "crt_factorial_real/rebuild_real.h"

#include <cstdio>

#include "congruence/congruence.h"
#include "congruence/crt.h"

namespace crt_factorial_real {

int n_value = 0;
int prime_count = 0;
int moduli[MAX_PRIMES];
int residues[MAX_PRIMES];
long double factorial_value = 0.0L;
long double modulus_product = 0.0L;
int remainders[MAX_PRIMES];
int inverses[MAX_PRIMES];
long double running_sums[MAX_PRIMES];
long double rebuilt = 0.0L;

void rebuild_factorial_real() {
    const long double f = factorial_real(n_value);
    factorial_value = f;
    std::printf("factorielle(%d)=%3.0Lf\n\n", n_value, f);
    for (int i = 0; i < prime_count; ++i) {
        std::printf("%d ", moduli[i]);
    }

    long double n = 1.0L;
    for (int i = 0; i < prime_count; ++i) {
        n *= moduli[i];
    }
    modulus_product = n;
    std::printf("\nModulo produit=%3.0Lf ", n);

    for (int i = 0; i < prime_count; ++i) {
        const int m = moduli[i];
        residues[i] = factorial_residue(n_value, m);
        // The cast needs n! within int: 12! = 479001600 fits, 13! = 6227020800 does not.
        remainders[i] = static_cast<int>(factorial_real(n_value)) % m;
        std::printf("\n%d %d", residues[i], remainders[i]);
    }

    long double x = 0.0L;
    for (int i = 0; i < prime_count; ++i) {
        const int others = product_of_others(moduli, 0, prime_count - 1, i);
        const int inverse = mod_inverse(others % moduli[i], moduli[i]);
        // With the program's moduli no h reaches n, so this reduction never subtracts; it stays
        // so that other moduli are still reduced.
        const long double h = reduce_down_real(static_cast<long double>(inverse) * others, n);
        // For 71 the others multiply to 478661, which is 50 modulo 71 with inverse 27, so h =
        // 12923847. Times the residue 63 this is 814202361, reduced to 32548948 modulo 33984931.
        const long double o = reduce_real(h * residues[i], n);
        x = reduce_real(x + o, n);
        inverses[i] = inverse;
        running_sums[i] = x;
        std::printf("    ****** cumul=%3.0Lf", x);
    }
    rebuilt = x;
    std::printf("\n\nx=%3.0Lf", x);
}

}  // namespace crt_factorial_real
