// Congruence arithmetic shared by the console programs: modular inverses by the extended
// Euclidean algorithm, and factorials. Integers are 32-bit and wrap around; nothing is checked.
#pragma once

// Returns x in 0..m-1 with x*a = gcd(a, m) (mod m): the inverse of a modulo m when a and m are
// coprime, otherwise the normalised Bezout coefficient of a (a = 4, m = 6 gives 5). a may be any
// int, negative or not reduced; m must be at least 1 (not checked). Prints the report line
// "\n   L'inverse de A modulo M est X " to standard output, with a as it was passed.
int mod_inverse(int a, int m);

// The same x as mod_inverse, with nothing printed.
int mod_inverse_quiet(int a, int m);

// 1*2*...*n in 80-bit long double; 1 for n <= 0. Exact up to 25!, rounded from 26! on.
long double factorial_real(int n);

// 1*2*...*n in int, wrapping around modulo 2^32 from 13! on; 1 for n <= 0.
int factorial_int(int n);
