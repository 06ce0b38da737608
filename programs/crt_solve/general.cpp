#include "crt_solve/general.h"

#include <numeric>

#include "crt_solve/solver.h"

namespace crt_solve {

namespace {

// x in 0..m-1 with a * x = 1 (mod m), for a and m coprime, by the extended Euclidean algorithm.
long long inverse_modulo(long long a, long long m) {
    long long old_r = a % m;
    long long r = m;
    long long old_s = 1;
    long long s = 0;
    while (r != 0) {
        const long long q = old_r / r;
        old_r -= q * r;
        std::swap(old_r, r);
        old_s -= q * s;
        std::swap(old_s, s);
    }
    return ((old_s % m) + m) % m;
}

}  // namespace

GeneralSolution solve_general() {
    GeneralSolution general;
    for (int i = 1; i <= equation_count; ++i) {
        for (int j = i + 1; j <= equation_count; ++j) {
            const int g = std::gcd(moduli[i], moduli[j]);
            if ((residues[i] - residues[j]) % g != 0) {
                general.compatible = false;
                general.first = i;
                general.second = j;
                general.shared = g;
                return general;
            }
        }
    }
    // Pairwise agreement is enough: fold the congruences in one at a time. With x = r (mod M)
    // so far and x = a (mod m) next, x = r + M t where (M / g) t = (a - r) / g (mod m / g).
    for (int i = 1; i <= equation_count; ++i) {
        const long long m = moduli[i];
        const long long g = std::gcd(general.modulus, m);
        const long long step = m / g;
        const long long difference = ((residues[i] - general.residue) % m + m) % m / g;
        const long long t =
            step == 1 ? 0
                      : difference % step * inverse_modulo(general.modulus / g % step, step) % step;
        general.residue += general.modulus * t;
        general.modulus *= step;
        general.residue %= general.modulus;
    }
    return general;
}

}  // namespace crt_solve
