// Solves x = 1 (mod 4), x = 2 (mod 9), x = 3 (mod 25), x = 4 (mod 49) by the Chinese remainder
// theorem and shows each step of the work.
#include <cstdio>

#include "congruence/congruence.h"
#include "congruence/crt.h"
#include "console/console.h"

namespace {

constexpr int EQUATIONS = 4;

// Indexed from 1, as the congruences are numbered; entry 0 is not used.
int residues[EQUATIONS + 1];
int moduli[EQUATIONS + 1] = {0, 4, 9, 25, 49};

}  // namespace

int main() {
    for (int i = 1; i <= EQUATIONS; ++i) {
        residues[i] = i;
    }

    std::printf("\n Les quatre equations :  ");
    for (int i = 1; i <= EQUATIONS; ++i) {
        std::printf("\n x = %d  modulo %d ", residues[i], moduli[i]);
    }

    int n = 1;
    for (int i = 1; i <= EQUATIONS; ++i) {
        n *= moduli[i];
    }
    std::printf("\n\n Modulo produit= %d\n", n);

    int x = 0;
    for (int i = 1; i <= EQUATIONS; ++i) {
        // The inverse is asked of the whole product of the others, not of it reduced modulo
        // moduli[i]; the report line shows it so.
        const int others = product_of_others(moduli, 1, EQUATIONS, i);
        const int inverse = mod_inverse(others, moduli[i]);
        const int term = reduce_int(inverse * others * residues[i], n);
        x = reduce_int(x + term, n);
    }
    std::printf("\n\n x=%d modulo %d", x, n);

    for (int i = 1; i <= EQUATIONS; ++i) {
        if ((x - i) % moduli[i] != 0) {
            std::printf("  ERREUR  ");
        }
    }
    return finish_console_program();
}
