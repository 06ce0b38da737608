// The sieve of Eratosthenes that the factorial programs choose their prime moduli from.
#pragma once

// Fills table[0..limit] so that entry k holds k when k is prime and 0 otherwise (entries 0 and 1
// are 0). Crosses out the multiples of each prime p from 2p on, for the primes with p*p <= limit.
// table must hold limit + 1 entries and limit must be at least 4 (not checked).
void fill_sieve(int table[], int limit);
