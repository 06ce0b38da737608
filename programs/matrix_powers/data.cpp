/*
 * Turns the recorded page of matrix powers into one JSON object: the settings and exponents, then
 * the grey of each value, then each grid with its box and cells. It only reads the record in
 * page_shown and page_grids, so that must already describe the page being reported.
 */
#include "matrix_powers/data.h"

#include "explore/json.h"
#include "matrix_powers/matrix.h"

namespace matrix_powers {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    explore::open_page(json, "matrix_powers", drawn);
    json.key("modulus").number(matrix_modulus);
    json.key("size").number(matrix_size);
    json.key("cell_size").number(CELL_SIZE);
    json.key("stopped").boolean(page_shown.stopped);
    json.key("first_exponent").number(page_shown.first_exponent);
    json.key("last_exponent").number(page_shown.last_exponent);
    json.key("greys").open_array();
    // Entries run through 0 to matrix_modulus - 1 in order, so a cell's value is also the index of
    // its grey.
    for (int value = 0; value < matrix_modulus; ++value) {
        json.open_object();
        json.key("value").number(value);
        json.key("grey").number(cell_level(value));
        json.close_object();
    }
    json.close_array();
    json.key("grids").open_array();
    // The grids are square and of one size, so one side serves as both width and height: 9 * 7 =
    // 63 pixels for a matrix of size 7.
    const int side = CELL_SIZE * matrix_size;
    for (int i = 0; i < page_grid_count; ++i) {
        const GridShown& grid = page_grids[i];
        json.open_object();
        json.key("exponent").number(grid.exponent);
        json.key("box").open_array().number(grid.x).number(grid.y).number(side).number(side);
        json.close_array();
        json.key("cells").open_array();
        // Only the first matrix_size rows and columns are written, one inner array per row.
        for (int row = 0; row < matrix_size; ++row) {
            json.open_array();
            for (int column = 0; column < matrix_size; ++column) {
                json.number(grid.values[row][column]);
            }
            json.close_array();
        }
        json.close_array();
        json.close_object();
    }
    json.close_array();
    json.close_object();
    return json.text();
}

}  // namespace matrix_powers
