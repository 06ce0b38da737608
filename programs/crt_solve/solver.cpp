/*
 * Solves the system by adding one term per congruence, each built to leave its own residue modulo
 * its modulus and 0 modulo the others when the moduli are coprime. The product N comes first
 * because every term and sum is reduced by it. A last pass tests x against each congruence, which
 * is how moduli sharing a factor show up.
 */
#include "crt_solve/solver.h"

#include <cstdio>

#include "congruence/congruence.h"
#include "congruence/crt.h"

namespace crt_solve {

int equation_count = 0;
int residues[MAX_EQUATIONS + 1];
int moduli[MAX_EQUATIONS + 1];
int modulus_product = 0;
int others_products[MAX_EQUATIONS + 1];
int inverses[MAX_EQUATIONS + 1];
int terms[MAX_EQUATIONS + 1];
bool holds[MAX_EQUATIONS + 1];
int solution = 0;

// Counts outside the table give an empty string, so the heading always has a valid string to
// print.
const char* equation_count_word(int count) {
    static const char* const WORDS[MAX_EQUATIONS + 1] = {"",       "",     "deux", "trois",
                                                         "quatre", "cinq", "six"};
    return count >= 2 && count <= MAX_EQUATIONS ? WORDS[count] : "";
}

void solve_congruences() {
    std::printf("\n Les %s equations :  ", equation_count_word(equation_count));
    for (int i = 1; i <= equation_count; ++i) {
        std::printf("\n x = %d  modulo %d ", residues[i], moduli[i]);
    }

    int n = 1;
    for (int i = 1; i <= equation_count; ++i) {
        n *= moduli[i];
    }
    modulus_product = n;
    std::printf("\n\n Modulo produit= %d\n", n);

    int x = 0;
    for (int i = 1; i <= equation_count; ++i) {
        // The inverse is asked of the whole product of the others, not of it reduced modulo
        // moduli[i]; the report line shows it so.
        const int others = product_of_others(moduli, 1, equation_count, i);
        const int inverse = mod_inverse(others, moduli[i]);
        // For x = 2 modulo 9 the others multiply to 4900 with inverse 7, so 7 * 4900 * 2 = 68600
        // reduces to 24500 modulo 44100.
        const int term = reduce_int(inverse * others * residues[i], n);
        x = reduce_int(x + term, n);
        others_products[i] = others;
        inverses[i] = inverse;
        terms[i] = term;
    }
    solution = x;
    std::printf("\n\n x=%d modulo %d", x, n);

    for (int i = 1; i <= equation_count; ++i) {
        // The difference may be negative, but its remainder is still 0 exactly when the modulus
        // divides it.
        holds[i] = (x - residues[i]) % moduli[i] == 0;
        if (!holds[i]) {
            std::printf("  ERREUR  ");
        }
    }
}

}  // namespace crt_solve
