// Shows the powers modulo 6 of a 7 by 7 band matrix as grids of grey cells, until one is diagonal.
#include <cstring>

#include "matrix.h"
#include "raster/surface.h"

namespace {

constexpr int LAST_EXPONENT = 499;

// Grey level of a cell by the value of its entry; value 1 takes colour_black instead.
constexpr Uint8 CELL_GREY[MODULUS] = {235, 0, 205, 155, 105, 55};

void copy_matrix(Matrix& to, const Matrix& from) {
    std::memcpy(to, from, sizeof(Matrix));
}

}  // namespace

int main() {
    open_window();
    for (int value = 0; value < MODULUS; ++value) {
        const Uint8 grey = CELL_GREY[value];
        cell_colour[value] =
            value == 1 ? colour_black : SDL_MapRGB(screen->format, grey, grey, grey);
    }
    clear_page();

    build_base_matrix();
    copy_matrix(display_matrix, base_matrix);
    grid_x = GRID_MARGIN;
    grid_y = GRID_MARGIN;
    draw_matrix();
    present_page();

    copy_matrix(power_matrix, base_matrix);
    for (int exponent = 2; exponent <= LAST_EXPONENT; ++exponent) {
        multiply_into_display();
        if (step_grid_position()) {
            present_page();
            wait_key_or_quit();
            clear_page();
            grid_x = GRID_MARGIN;
            grid_y = GRID_MARGIN;
        }
        draw_matrix();
        copy_matrix(power_matrix, display_matrix);
        if (is_diagonal_without_zero(power_matrix)) {
            present_page();
            wait_key_or_quit();
            break;
        }
    }
    // The last page is presented and waited on here however the loop ended: this is the one
    // wait of a run that drew A^499 without stopping, and after a stop, which has had its own
    // wait, it shows the same page again. That is the second of the two keys a run with this A
    // takes.
    present_page();
    wait_key_or_quit();
    return 0;
}
