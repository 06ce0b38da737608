// Shows the powers A, A^2, A^3, ... modulo 6 of a 7 by 7 band matrix as grids of grey cells,
// until a power is diagonal with no zero on its diagonal (A^80, the identity).
#include <cstring>

#include "matrix.h"
#include "raster/surface.h"

namespace {

constexpr int FIRST_GRID = 9;
constexpr int LAST_EXPONENT = 499;

// Grey levels of the entries 2 to 5; 0 is grey 235 and 1 is black.
constexpr Uint8 ZERO_GREY = 235;
constexpr Uint8 GREYS[] = {205, 155, 105, 55};

void copy_matrix(Matrix& to, const Matrix& from) {
    std::memcpy(to, from, sizeof(Matrix));
}

}  // namespace

int main() {
    open_window();
    cell_colour[0] = SDL_MapRGB(screen->format, ZERO_GREY, ZERO_GREY, ZERO_GREY);
    cell_colour[1] = colour_black;
    for (int v = 2; v < MODULUS; ++v) {
        const Uint8 grey = GREYS[v - 2];
        cell_colour[v] = SDL_MapRGB(screen->format, grey, grey, grey);
    }
    clear_page();

    build_base_matrix();
    copy_matrix(display_matrix, base_matrix);
    grid_x = FIRST_GRID;
    grid_y = FIRST_GRID;
    draw_matrix();
    present_page();

    copy_matrix(power_matrix, base_matrix);
    for (int exponent = 2; exponent <= LAST_EXPONENT; ++exponent) {
        multiply_into_display();
        if (step_grid_position()) {
            present_page();
            wait_key_or_quit();
            clear_page();
            grid_x = FIRST_GRID;
            grid_y = FIRST_GRID;
        }
        draw_matrix();
        copy_matrix(power_matrix, display_matrix);
        if (is_diagonal_without_zero(power_matrix)) {
            present_page();
            wait_key_or_quit();
            break;
        }
    }
    present_page();
    wait_key_or_quit();
    return 0;
}
