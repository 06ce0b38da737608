#include "totient_plot/totient.h"

#include <cstdio>

#include "wrap32/wrap32.h"

namespace totient_plot {

int factor_prime[FACTOR_TABLE_SIZE];
int factor_exponent[FACTOR_TABLE_SIZE];
int factor_count = 0;

void factorize(int n) {
    int a = n;
    int d = 2;
    int i = 0;
    // No square-root bound: the loop runs until a is 1, so the last divisor tried is the largest
    // prime factor. A composite d never divides a, its prime factors being gone already.
    while (a > 1) {
        if (a % d == 0) {
            int k = 0;
            do {
                ++k;
                a /= d;
            } while (a % d == 0);
            factor_prime[i] = d;
            factor_exponent[i] = k;
            ++i;
        }
        // d passes the largest int only after n = 2^31 - 1, a prime, has been divided out.
        d = wrap_add(d, 1);
    }
    factor_count = i;
}

int int_power(int base, int exp) {
    if (exp == 0) {
        return 1;
    }
    int result = base;
    // exp - 1 multiplications, counted so that the counter stays below exp: it cannot overflow
    // even when exp is the largest int.
    for (int k = 1; k < exp; ++k) {
        result = wrap_mul(result, base);
    }
    return result;
}

int totient(int n) {
    factorize(n);
    for (int i = 0; i < factor_count; ++i) {
        std::printf("(%d %d)", factor_prime[i], factor_exponent[i]);
    }
    int r = 1;
    for (int i = 0; i < factor_count; ++i) {
        const int p = factor_prime[i];
        const int k = factor_exponent[i];
        r = wrap_mul(r, wrap_mul(int_power(p, k - 1), p - 1));
    }
    return r;
}

}  // namespace totient_plot
