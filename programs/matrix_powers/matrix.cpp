#include "matrix_powers/matrix.h"

#include <algorithm>
#include <cstring>

#include "raster/surface.h"
#include "wrap32/wrap32.h"

namespace matrix_powers {

int matrix_size = MATRIX_SIZE;
int matrix_modulus = MODULUS;
Matrix base_matrix;
Matrix display_matrix;
Matrix power_matrix;
Uint32 cell_colour[MAX_MODULUS];
int grid_x = 0;
int grid_y = 0;
PowersPage page_shown;
GridShown page_grids[MAX_GRIDS_ON_PAGE];
int page_grid_count = 0;

namespace {

constexpr int GRID_GAP_X = 17;
constexpr int GRID_GAP_Y = 9;

constexpr int ZERO_GREY = 235;
constexpr int FIRST_GREY = 205;
constexpr int GREY_SPAN = 150;

// Brings value into 0..m-1 by subtracting m while it is at least m. In the product a term is at
// most (m - 1)^2 and a sum of reduced terms at most s (m - 1), so this takes a few steps at most.
int reduce_modulo(int value) {
    while (value >= matrix_modulus) {
        value -= matrix_modulus;
    }
    return value;
}

void copy_matrix(Matrix& to, const Matrix& from) {
    std::memcpy(to, from, sizeof(Matrix));
}

// Makes page_shown page `page` of the run, whose first power is A^exponent, with no grid yet,
// and puts the place of its first grid at (9, 9).
void start_page(int page, int exponent) {
    page_shown.page = page;
    page_shown.first_exponent = exponent;
    page_grid_count = 0;
    grid_x = GRID_MARGIN;
    grid_y = GRID_MARGIN;
}

// Adds display_matrix, A^exponent, to page_shown at the place of the grid being drawn.
void record_grid(int exponent) {
    GridShown& grid = page_grids[page_grid_count];
    ++page_grid_count;
    grid.exponent = exponent;
    grid.x = grid_x;
    grid.y = grid_y;
    copy_matrix(grid.values, display_matrix);
    page_shown.last_exponent = exponent;
}

// Draws the grids of page_shown from page_grids, in the order the run drew them. The last one
// leaves display_matrix, grid_x and grid_y as the run left them.
void draw_page_grids() {
    for (int i = 0; i < page_grid_count; ++i) {
        copy_matrix(display_matrix, page_grids[i].values);
        grid_x = page_grids[i].x;
        grid_y = page_grids[i].y;
        draw_matrix();
    }
}

}  // namespace

int cell_grey(int value) {
    return FIRST_GREY - GREY_SPAN * (value - 2) / (std::max(matrix_modulus, MODULUS) - 3);
}

int cell_level(int value) {
    switch (value) {
        case 0:
            return ZERO_GREY;
        case 1:
            return 0;
        default:
            return cell_grey(value);
    }
}

void map_cell_colours() {
    for (int value = 0; value < matrix_modulus; ++value) {
        const auto grey = static_cast<Uint8>(cell_level(value));
        cell_colour[value] =
            value == 1 ? colour_black : SDL_MapRGB(screen->format, grey, grey, grey);
    }
}

int grid_step_x() {
    return std::max(GRID_STEP_X, CELL_SIZE * matrix_size + GRID_GAP_X);
}

int grid_step_y() {
    return std::max(GRID_STEP_Y, CELL_SIZE * matrix_size + GRID_GAP_Y);
}

void build_base_matrix() {
    for (int i = 0; i < matrix_size; ++i) {
        for (int j = 0; j < matrix_size; ++j) {
            base_matrix[i][j] = 0;
        }
        base_matrix[i][i] = 1;
        if (i <= matrix_size - 2) {
            base_matrix[i][i + 1] = 1;
        }
        if (i >= 1) {
            base_matrix[i][i - 1] = 1;
        }
    }
}

void multiply_into_display() {
    for (int k = 0; k < matrix_size; ++k) {
        for (int l = 0; l < matrix_size; ++l) {
            int sum = 0;
            for (int m = 0; m < matrix_size; ++m) {
                const int term = wrap_mul(base_matrix[k][m], power_matrix[m][l]);
                sum = wrap_add(sum, reduce_modulo(term));
            }
            display_matrix[k][l] = reduce_modulo(sum);
        }
    }
}

bool is_diagonal_without_zero(const Matrix& m) {
    for (int i = 0; i < matrix_size; ++i) {
        for (int j = 0; j < matrix_size; ++j) {
            if (i == j ? m[i][j] == 0 : m[i][j] != 0) {
                return false;
            }
        }
    }
    return true;
}

bool step_grid_position() {
    grid_x += grid_step_x();
    if (grid_x > LAST_GRID_X) {
        grid_y += grid_step_y();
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
    for (int row = 0; row < matrix_size; ++row) {
        for (int column = 0; column < matrix_size; ++column) {
            draw_cell(column, row, cell_colour[display_matrix[row][column]]);
        }
    }
}

PowersPage run_matrix_powers(int only_page) {
    const bool drawing_one = only_page > 0;
    // Drawing one page, the grids of the pages before it are computed but not drawn: that page
    // starts on a cleared page all the same.
    const auto drawn_now = [&] { return !drawing_one || page_shown.page == only_page; };
    page_shown = PowersPage{};
    build_base_matrix();
    copy_matrix(display_matrix, base_matrix);
    start_page(1, 1);
    if (drawn_now()) {
        draw_matrix();
    }
    record_grid(1);
    if (!drawing_one) {
        present_page();
    }

    copy_matrix(power_matrix, base_matrix);
    for (int exponent = 2; exponent <= LAST_EXPONENT; ++exponent) {
        multiply_into_display();
        if (step_grid_position()) {
            if (page_shown.page == only_page) {
                return page_shown;
            }
            if (!drawing_one) {
                present_page();
                wait_key_or_quit();
                clear_page();
            }
            start_page(page_shown.page + 1, exponent);
        }
        if (drawn_now()) {
            draw_matrix();
        }
        record_grid(exponent);
        copy_matrix(power_matrix, display_matrix);
        if (is_diagonal_without_zero(power_matrix)) {
            page_shown.stopped = true;
            page_shown.last = true;
            if (!drawing_one) {
                present_page();
                wait_key_or_quit();
            }
            break;
        }
    }
    page_shown.last = true;
    if (drawing_one) {
        // A run whose pages end before the one asked for shows its last, drawn here from the
        // record of its grids since it was not drawn as it was computed.
        if (page_shown.page != only_page) {
            draw_page_grids();
        }
        return page_shown;
    }
    // The last page is presented and waited on here however the loop ended: this is the one
    // wait of a run that drew A^499 without stopping, and after a stop, which has had its own
    // wait, it shows the same page again. That is the second of the two keys a run of the
    // program takes.
    present_page();
    wait_key_or_quit();
    return page_shown;
}

void show_matrix_powers() {
    open_window();
    map_cell_colours();
    clear_page();
    run_matrix_powers();
}

}  // namespace matrix_powers
