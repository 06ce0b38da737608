// Shows the powers modulo 6 of a 7 by 7 band matrix as grids of grey cells, until one is diagonal.
#include "matrix.h"
#include "raster/surface.h"

int main() {
    open_window();
    matrix_size = MATRIX_SIZE;
    matrix_modulus = MODULUS;
    map_cell_colours();
    clear_page();
    run_matrix_powers();
    return 0;
}
