/*
 * Computes n! directly, then again from its residues modulo each prime, printing each stage and
 * recording it in the globals that page_data reads. The caller sets n_value, prime_count and
 * moduli beforehand.
 */
#include "crt_factorial/rebuild.h"

#include <cstdio>

#include "congruence/congruence.h"
#include "congruence/crt.h"
#include "wrap32/wrap32.h"

namespace crt_factorial {

int n_value = 0;
int prime_count = 0;
int moduli[MAX_PRIMES];
int residues[MAX_PRIMES];
int factorial_value = 0;
int modulus_product = 0;
int remainders[MAX_PRIMES];
int terms[MAX_PRIMES];
int rebuilt = 0;

void rebuild_factorial() {
    const int f = factorial_int(n_value);
    factorial_value = f;
    std::printf("factorielle(%d)=%d\n\n", n_value, f);
    for (int j = 0; j < prime_count; ++j) {
        std::printf(" %d ", moduli[j]);
    }

    int n = 1;
    for (int j = 0; j < prime_count; ++j) {
        n = wrap_mul(n, moduli[j]);
    }
    modulus_product = n;
    std::printf("\n\nModulo produit=%d ", n);

    for (int j = 0; j < prime_count; ++j) {
        const int p = moduli[j];
        residues[j] = factorial_residue(n_value, p);
        remainders[j] = factorial_int(n_value) % p;
        std::printf("\n%d %d", residues[j], remainders[j]);
    }

    int sum = 0;
    for (int j = 0; j < prime_count; ++j) {
        const int others = product_of_others(moduli, 0, prime_count - 1, j);
        // Distinct primes make this inverse exist. Times others it is 1 modulo this prime and 0
        // modulo the rest, so each term settles one residue without disturbing the others.
        const int inverse = mod_inverse_quiet(others % moduli[j], moduli[j]);
        // Nothing here is negative unless a product wrapped, so each reduction only subtracts.
        const int scaled = reduce_down_int(wrap_mul(inverse, others), n);
        // For 11! and modulus 19, scaled is 52837785 and the residue 4: 211351140 comes down by N
        // = 111546435 to 99804705.
        const int term = reduce_down_int(wrap_mul(scaled, residues[j]), n);
        sum = reduce_down_int(wrap_add(sum, term), n);
        terms[j] = term;
    }
    rebuilt = sum;
    std::printf("\n\nfact(%d) =%d", n_value, sum);
}

}  // namespace crt_factorial
