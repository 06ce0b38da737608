#include "congruence/congruence.h"

#include <cstdio>

#include "wrap32/wrap32.h"

int mod_inverse_quiet(int a, int m) {
    int dividend = a;
    int divisor = m;
    int x = 1;
    int y = 0;
    // Only the coefficient of a is followed; on exit x*a = dividend = gcd(a, m) (mod m).
    while (divisor != 0) {
        const int q = dividend / divisor;
        const int r = wrap_sub(dividend, wrap_mul(q, divisor));
        const int next_y = wrap_sub(x, wrap_mul(q, y));
        x = y;
        y = next_y;
        dividend = divisor;
        divisor = r;
    }
    // For a negative a the remainders can end on -gcd, leaving x*a = -gcd; the opposite
    // coefficient is then the one that gives +gcd.
    if (dividend < 0) {
        x = wrap_sub(0, x);
    }
    while (x >= m) {
        x -= m;
    }
    while (x < 0) {
        x += m;
    }
    return x;
}

int mod_inverse(int a, int m) {
    const int x = mod_inverse_quiet(a, m);
    std::printf("\n   L'inverse de %d modulo %d est %d ", a, m, x);
    return x;
}

long double factorial_real(int n) {
    long double f = 1.0L;
    for (int i = 1; i <= n; ++i) {
        f *= static_cast<long double>(i);
    }
    return f;
}

int factorial_int(int n) {
    int f = 1;
    for (int i = 1; i <= n; ++i) {
        f = wrap_mul(f, i);
    }
    return f;
}
