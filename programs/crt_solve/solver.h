// The solver of a system of simultaneous congruences x = residues[i] (mod moduli[i]), i = 1 to
// equation_count, by the Chinese remainder theorem, printing each step of the work. The system
// is handed over in the globals below, which the caller fills before solve_congruences.
#pragma once

// In a namespace of the program's name, as the explorer links every program's work together.
namespace crt_solve {

// The largest system the tables hold; the heading names counts from 2 to this.
inline constexpr int MAX_EQUATIONS = 6;

// Indexed from 1, as the congruences are numbered; entry 0 is not used.
extern int equation_count;
extern int residues[MAX_EQUATIONS + 1];
extern int moduli[MAX_EQUATIONS + 1];

// What solve_congruences computed, recorded as it prints it: N, the product of the moduli; for
// congruence i the product of the other moduli, the inverse reported for it, the term it adds
// (reduced modulo N) and whether the solution satisfies it (no ERREUR); and the solution x.
extern int modulus_product;
extern int others_products[MAX_EQUATIONS + 1];
extern int inverses[MAX_EQUATIONS + 1];
extern int terms[MAX_EQUATIONS + 1];
extern bool holds[MAX_EQUATIONS + 1];
extern int solution;

// The French word for a count of 2 to MAX_EQUATIONS congruences ("quatre" for 4), as the
// heading prints it.
const char* equation_count_word(int count);

// Prints the heading, the congruences, the product N of the moduli, the inverse report of each
// congruence, the solution x modulo N and one "  ERREUR  " for each congruence that x misses.
// Every reduction modulo N is by repeated subtraction and addition. Nothing is checked: the caller
// keeps 2 <= equation_count <= MAX_EQUATIONS, every modulus at least 2 and every residue in
// 0..modulus-1, and N times the largest modulus within the int range, so that no step's product
// inv * M * residue can pass it. Moduli that are not pairwise coprime run the same steps.
void solve_congruences();

}  // namespace crt_solve
