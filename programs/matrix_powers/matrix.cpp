#include "matrix.h"

#include "raster/surface.h"
#include "wrap32/wrap32.h"

Matrix base_matrix;
Matrix display_matrix;
Matrix power_matrix;
Uint32 cell_colour[MODULUS];
int grid_x = 0;
int grid_y = 0;

namespace {

constexpr int GRID_STEP_X = 80;
constexpr int GRID_STEP_Y = 72;
constexpr int LAST_GRID_X = 750;
constexpr int LAST_GRID_Y = 530;

// Brings value into 0..5 by subtracting 6 while it is at least 6. In the product a term is at
// most 25 and a sum of reduced terms at most 35, so this takes a few steps at most.
int reduce_modulo_6(int value) {
    while (value >= MODULUS) {
        value -= MODULUS;
    }
    return value;
}

}  // namespace

void build_base_matrix() {
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        for (int j = 0; j < MATRIX_SIZE; ++j) {
            base_matrix[i][j] = 0;
        }
        base_matrix[i][i] = 1;
        if (i <= MATRIX_SIZE - 2) {
            base_matrix[i][i + 1] = 1;
        }
        if (i >= 1) {
            base_matrix[i][i - 1] = 1;
        }
    }
}

void multiply_into_display() {
    for (int k = 0; k < MATRIX_SIZE; ++k) {
        for (int l = 0; l < MATRIX_SIZE; ++l) {
            int sum = 0;
            for (int m = 0; m < MATRIX_SIZE; ++m) {
                const int term = wrap_mul(base_matrix[k][m], power_matrix[m][l]);
                sum = wrap_add(sum, reduce_modulo_6(term));
            }
            display_matrix[k][l] = reduce_modulo_6(sum);
        }
    }
}

bool is_diagonal_without_zero(const Matrix& m) {
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        for (int j = 0; j < MATRIX_SIZE; ++j) {
            if (i == j ? m[i][j] == 0 : m[i][j] != 0) {
                return false;
            }
        }
    }
    return true;
}

bool step_grid_position() {
    grid_x += GRID_STEP_X;
    if (grid_x > LAST_GRID_X) {
        grid_y += GRID_STEP_Y;
        grid_x = GRID_MARGIN;
    }
    return grid_y > LAST_GRID_Y;
}

void draw_cell(int column, int row, Uint32 colour) {
    const int left = grid_x + CELL_SIZE * column;
    const int top = grid_y + CELL_SIZE * row;
    for (int x = left; x < left + CELL_SIZE; ++x) {
        for (int y = top; y < top + CELL_SIZE; ++y) {
            put_pixel(x, y, colour);
        }
    }
}

void draw_matrix() {
    for (int row = 0; row < MATRIX_SIZE; ++row) {
        for (int column = 0; column < MATRIX_SIZE; ++column) {
            draw_cell(column, row, cell_colour[display_matrix[row][column]]);
        }
    }
}
