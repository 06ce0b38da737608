// The powers modulo 6 of the 7 by 7 band matrix A, and their drawing as grids of grey cells.
#pragma once

#include <SDL.h>

inline constexpr int MATRIX_SIZE = 7;
inline constexpr int MODULUS = 6;
inline constexpr int CELL_SIZE = 9;

using Matrix = int[MATRIX_SIZE][MATRIX_SIZE];

// A: ones on the main diagonal and on the two next to it, zeros elsewhere (no wrap-around).
extern Matrix base_matrix;
// The matrix that draw_matrix shows; it receives each new power.
extern Matrix display_matrix;
// The latest power shown: the right-hand factor of the next product.
extern Matrix power_matrix;

// Colour of a cell by the value 0 to 5 of its entry: grey 235, black, then greys 205, 155, 105
// and 55. Filled by the program once the page's format is known.
extern Uint32 cell_colour[MODULUS];

// Top-left pixel of the grid being drawn.
extern int grid_x;
extern int grid_y;

// Where a page's first grid lies, (9, 9), and the x at which every row of grids starts.
inline constexpr int GRID_MARGIN = 9;

// Fills base_matrix with A.
void build_base_matrix();

// display_matrix = base_matrix times power_matrix, modulo 6: each term is reduced before it is
// added and the sum is reduced again, by repeated subtraction of 6. With entries 0 to 5 in both
// factors every result is 0 to 5; products and sums wrap around on 32-bit overflow, and negative
// entries are not brought up, so other factors give no meaningful result.
void multiply_into_display();

// Whether m is diagonal with no zero on its diagonal (the identity, 5 times the identity, ...).
bool is_diagonal_without_zero(const Matrix& m);

// Moves grid_x, grid_y to the place of the next grid: 80 pixels right, or the start of the next
// row 72 pixels down once a row holds ten grids. Returns whether the page is full (the next row
// would start below y = 530); the caller then starts a new page at (9, 9).
bool step_grid_position();

// Fills the 9x9 cell at (column, row) of the grid at (grid_x, grid_y), x outer and y inner.
// Not clipped: the grid must lie on the page.
void draw_cell(int column, int row, Uint32 colour);

// Draws display_matrix as a 63x63 grid of touching cells at (grid_x, grid_y), row 0 at the top
// and column 0 at the left. Every entry must be 0 to 5.
void draw_matrix();
