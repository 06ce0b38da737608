// Solves x = 1 (mod 4), x = 2 (mod 9), x = 3 (mod 25), x = 4 (mod 49) by the Chinese remainder
// theorem and shows each step of the work.
#include "console/console.h"
#include "crt_solve/solver.h"

using namespace crt_solve;

namespace {

constexpr int EQUATIONS = 4;
constexpr int MODULI[EQUATIONS + 1] = {0, 4, 9, 25, 49};

}  // namespace

int main() {
    equation_count = EQUATIONS;
    for (int i = 1; i <= EQUATIONS; ++i) {
        // Congruence i has the residue i.
        residues[i] = i;
        moduli[i] = MODULI[i];
    }
    solve_congruences();
    return finish_console_program();
}
