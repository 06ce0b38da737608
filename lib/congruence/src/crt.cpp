/*
 * Reduces values by plain loops: the signed reductions run the downward one first and then add m,
 * and factorial_residue reduces after each factor to keep its running product small.
 */
#include "congruence/crt.h"

#include "wrap32/wrap32.h"

int reduce_down_int(int value, int m) {
    while (value >= m) {
        value -= m;
    }
    return value;
}

int reduce_int(int value, int m) {
    value = reduce_down_int(value, m);
    while (value < 0) {
        value += m;
    }
    return value;
}

long double reduce_down_real(long double value, long double m) {
    while (value >= m) {
        value -= m;
    }
    return value;
}

long double reduce_real(long double value, long double m) {
    value = reduce_down_real(value, m);
    while (value < 0) {
        value += m;
    }
    return value;
}

int product_of_others(const int moduli[], int first, int last, int skipped) {
    int product = 1;
    for (int k = first; k <= last; ++k) {
        if (k != skipped) {
            product = wrap_mul(product, moduli[k]);
        }
    }
    return product;
}

int factorial_residue(int n, int m) {
    int t = 1;
    for (int i = 1; i <= n; ++i) {
        // For n = 4 and m = 5, t goes 1, 2, 6 - 5 = 1, 4, and 24 indeed leaves 4.
        t = reduce_down_int(t * i, m);
    }
    return t;
}
