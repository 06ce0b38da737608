// The steps that the console programs' Chinese-remainder reconstructions share: reduction by
// repeated subtraction and addition, the product of the other moduli, and a factorial's residue.
// The remainder operator is used nowhere here; nothing is checked.
#pragma once

// value brought below m by subtracting m while value >= m; a negative value comes back
// unchanged. For values that cannot be negative, which need no additions. m must be at least 1.
int reduce_down_int(int value, int m);

// value brought into 0..m-1 by subtracting m while value >= m, then adding m while value < 0.
// m must be at least 1.
int reduce_int(int value, int m);

// As reduce_down_int, in long double: subtracts m while value >= m; for whole values below 2^64
// every step is exact. m must be positive.
long double reduce_down_real(long double value, long double m);

// As reduce_int, in long double: into [0, m) by subtracting m while value >= m, then adding m
// while value < 0. m must be positive.
long double reduce_real(long double value, long double m);

// The product of moduli[first] to moduli[last] in index order, leaving out moduli[skipped] (the
// modulus of the congruence being solved for), with wrap-around modulo 2^32. An index skipped
// outside first..last leaves the whole product.
int product_of_others(const int moduli[], int first, int last, int skipped);

// n! modulo m by a running product: t = 1, then for i = 1 to n, t = t*i reduced by
// reduce_down_int. 0 <= result < m for n >= 1; 1, unreduced, for n <= 0. (m - 1)*n must fit in an
// int, as it does for every modulus and n the programs use (22*11 at most).
int factorial_residue(int n, int m);
