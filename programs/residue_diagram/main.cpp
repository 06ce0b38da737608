// Shows the isomorphism from the residues modulo 12 to the pairs of residues modulo 4 and 3.
#include "residue_diagram/diagram.h"

using namespace residue_diagram;

int main() {
    first_modulus = FIRST_MODULUS;
    second_modulus = SECOND_MODULUS;
    run_residue_diagram();
    return 0;
}
