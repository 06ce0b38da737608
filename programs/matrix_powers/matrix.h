// The powers modulo m of the s by s band matrix A (the program's are m = 6 and s = 7), and their
// drawing as grids of grey cells.
#pragma once

#include <SDL.h>

namespace matrix_powers {

// The program's size and modulus.
inline constexpr int MATRIX_SIZE = 7;
inline constexpr int MODULUS = 6;
// The largest size and modulus the tables hold, and the smallest ones that make sense.
inline constexpr int MAX_MATRIX_SIZE = 9;
inline constexpr int MAX_MODULUS = 12;
inline constexpr int MIN_MATRIX_SIZE = 2;
inline constexpr int MIN_MODULUS = 2;
inline constexpr int CELL_SIZE = 9;
// The last exponent drawn when no power stops the run before it.
inline constexpr int LAST_EXPONENT = 499;

// Only the first matrix_size rows and columns are used.
using Matrix = int[MAX_MATRIX_SIZE][MAX_MATRIX_SIZE];

// The size s and the modulus m that every function below works with: MATRIX_SIZE and MODULUS
// unless the caller sets others, within the ranges above.
extern int matrix_size;
extern int matrix_modulus;

// A: ones on the main diagonal and on the two next to it, zeros elsewhere (no wrap-around).
extern Matrix base_matrix;
// The matrix that draw_matrix shows; it receives each new power.
extern Matrix display_matrix;
// The latest power shown: the right-hand factor of the next product.
extern Matrix power_matrix;

// Colour of a cell by the value 0 to m - 1 of its entry: grey 235, black, then greys from 205
// down: 205, 155, 105 and 55 for m = 6. Filled by map_cell_colours once the page's format is known.
extern Uint32 cell_colour[MAX_MODULUS];

// The grey level of the value v >= 2: 205 - 150 * (v - 2) / (max(m, 6) - 3), in integers, so
// that up to m = 6 it is 205 - 50 * (v - 2) and for a larger m the greys 2 to m - 1 spread evenly
// from 205 to 55.
int cell_grey(int value);

// The level 0 to 255 of red, green and blue in the cells of the value 0 to m - 1: 235 for 0, 0
// (black) for 1, cell_grey for the others.
int cell_level(int value);

// Fills cell_colour for the format of screen: value 1 takes colour_black.
void map_cell_colours();

// Top-left pixel of the grid being drawn.
extern int grid_x;
extern int grid_y;

// Where a page's first grid lies, (9, 9), and the x at which every row of grids starts.
inline constexpr int GRID_MARGIN = 9;
// The least steps from one grid to the next across and down, and the last x and y at which a
// grid may start.
inline constexpr int GRID_STEP_X = 80;
inline constexpr int GRID_STEP_Y = 72;
inline constexpr int LAST_GRID_X = 750;
inline constexpr int LAST_GRID_Y = 530;
// The most grids a page holds: as many as the least steps fit, for every size up to 7.
inline constexpr int MAX_GRIDS_ON_PAGE = ((LAST_GRID_X - GRID_MARGIN) / GRID_STEP_X + 1) *
                                         ((LAST_GRID_Y - GRID_MARGIN) / GRID_STEP_Y + 1);

// The distance from one grid to the next across and down: 80 and 72 pixels, or the grid's width
// 9 * s plus 17 and plus 9 where that is more (s = 8 and 9), so that neighbours never touch.
int grid_step_x();
int grid_step_y();

// Fills base_matrix with A.
void build_base_matrix();

// display_matrix = base_matrix times power_matrix, modulo m: each term is reduced before it is
// added and the sum is reduced again, by repeated subtraction of m. With entries 0 to m - 1 in
// both factors every result is 0 to m - 1; products and sums wrap around on 32-bit overflow, and
// negative entries are not brought up, so other factors give no meaningful result.
void multiply_into_display();

// Whether m is diagonal with no zero on its diagonal (the identity, 5 times the identity, ...).
bool is_diagonal_without_zero(const Matrix& m);

// Moves grid_x, grid_y to the place of the next grid: grid_step_x() pixels right, or the start of
// the next row grid_step_y() down once the next place would start right of x = 750 (ten grids to
// a row for s <= 7). Returns whether the page is full (the next row would start below y = 530);
// the caller then starts a new page at (9, 9). With the steps above every grid of every size
// ends inside the page.
bool step_grid_position();

// Fills the 9x9 cell at (column, row) of the grid at (grid_x, grid_y), x outer and y inner.
// Not clipped: the grid must lie on the page.
void draw_cell(int column, int row, Uint32 colour);

// Draws display_matrix as a (9 s) by (9 s) grid of touching cells at (grid_x, grid_y), row 0 at
// the top and column 0 at the left. Every entry must be 0 to m - 1.
void draw_matrix();

// A page of the run: its number from 1, whether the run ends on it, whether it ends there on a
// power diagonal with no zero on its diagonal (rather than at A^499), and the exponents of its
// first and last powers.
struct PowersPage {
    int page = 1;
    bool last = false;
    bool stopped = false;
    int first_exponent = 1;
    int last_exponent = 1;
};

// The page of the run that stands on the screen, kept by run_matrix_powers as each page starts
// and grows: at every wait it is the page waited on, with last and stopped set at the waits of
// the last page.
extern PowersPage page_shown;

// A grid of page_shown: the power's exponent, the top-left pixel of its grid, and its entries
// as drawn (the first matrix_size rows and columns).
struct GridShown {
    int exponent = 1;
    int x = GRID_MARGIN;
    int y = GRID_MARGIN;
    Matrix values{};
};

// The grids of page_shown in the order they were drawn, page_grid_count of them: emptied as a
// page starts, one added with each power of the page.
extern GridShown page_grids[MAX_GRIDS_ON_PAGE];
extern int page_grid_count;

// The whole run on the open window, with cell_colour mapped and the page cleared: A^1 drawn at
// (9, 9) and presented, then A^2, A^3, ... page after page (presented, waited on and cleared
// when full), until a power is diagonal with no zero on its diagonal (presented and waited on)
// or A^499 is drawn; the last page is then presented and waited on once more. Returns the last
// page. With only_page k >= 1 it presents and waits on nothing, and stops with page k drawn as
// it stands at its wait, or with the last page drawn if the run ends before page k (the pages
// before the one drawn are computed, not drawn). page_shown and page_grids are kept either way.
PowersPage run_matrix_powers(int only_page = 0);

// The whole program for matrix_size and matrix_modulus: the window opened, the greys mapped, the
// page cleared, then run_matrix_powers.
void show_matrix_powers();

}  // namespace matrix_powers
