// Shows the powers modulo 6 of a 7 by 7 band matrix as grids of grey cells, until one is diagonal.
#include "matrix_powers/matrix.h"

using namespace matrix_powers;

int main() {
    matrix_size = MATRIX_SIZE;
    matrix_modulus = MODULUS;
    show_matrix_powers();
    return 0;
}
