// Whether the congruences x = residues[i] (mod moduli[i]) of the globals can all hold when their
// moduli share factors, and their solution then: what the program's own steps, which assume
// pairwise coprime moduli, do not tell. Worked beside the program's steps, never in place of them.
#pragma once

namespace crt_solve {

struct GeneralSolution {
    // Whether some x satisfies every congruence: each pair's residues agree modulo the gcd of
    // their moduli.
    bool compatible = true;
    // When compatible: every solution is x = residue (mod modulus), modulus the lcm of the moduli
    // and 0 <= residue < modulus.
    long long residue = 0;
    long long modulus = 1;
    // When not: the first pair (i < j, numbered from 1) whose residues differ modulo the gcd of
    // their moduli, and that gcd.
    int first = 0;
    int second = 0;
    int shared = 1;
};

// For the congruences 1 to equation_count. The lcm divides the product of the moduli, so it fits
// wherever that product does.
GeneralSolution solve_general();

}  // namespace crt_solve
