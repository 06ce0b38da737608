// The rebuilding of n! from its residues modulo chosen primes by the Chinese remainder theorem,
// in 32-bit ints that wrap around. The caller fills the globals below first.
#pragma once

// In a namespace of the program's name, as the explorer links every program's work together.
namespace crt_factorial {

// The most moduli the tables hold: the product of any ten distinct primes exceeds the int range.
inline constexpr int MAX_PRIMES = 9;

extern int n_value;
extern int prime_count;
extern int moduli[MAX_PRIMES];
// Entry j receives n! modulo moduli[j].
extern int residues[MAX_PRIMES];

// What rebuild_factorial computed, recorded as it prints it: n! as factorial_int gives it
// (wrapped from 13! on), the product N of the moduli, for modulus j the remainder of that
// factorial printed beside residue j and the term the rebuild adds (reduced modulo N), and the
// value rebuilt.
extern int factorial_value;
extern int modulus_product;
extern int remainders[MAX_PRIMES];
extern int terms[MAX_PRIMES];
extern int rebuilt;

// Prints "factorielle(n)=n!" as factorial_int gives it (wrapped from 13! on), the moduli, their
// product N, each residue of n! beside the remainder of factorial_int(n), and the value rebuilt
// from the residues, which is n! modulo N while no step's product passes the int range. Every
// product wraps around. Nothing is checked: the caller keeps 1 <= prime_count <= MAX_PRIMES,
// distinct primes whose product is within the int range, and (p - 1) * n_value within it for
// each prime p.
void rebuild_factorial();

}  // namespace crt_factorial
