#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <utility>
#include <vector>

#include "matrix_powers/matrix.h"
#include "offscreen.h"
#include "raster/surface.h"

using namespace matrix_powers;

namespace {

// A 7x7 table of entries that compares as a whole.
struct Grid {
    int e[MATRIX_SIZE][MATRIX_SIZE]{};
    bool operator==(const Grid&) const = default;
};

Grid as_grid(const Matrix& m) {
    Grid g{};
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        for (int j = 0; j < MATRIX_SIZE; ++j) {
            g.e[i][j] = m[i][j];
        }
    }
    return g;
}

void load(Matrix& m, const Grid& g) {
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        for (int j = 0; j < MATRIX_SIZE; ++j) {
            m[i][j] = g.e[i][j];
        }
    }
}

Grid diagonal(const int (&entries)[MATRIX_SIZE]) {
    Grid g{};
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        g.e[i][i] = entries[i];
    }
    return g;
}

// A^exponent modulo 6 by the code under test: A times the previous power, as the program does.
Grid power_by_program(int exponent) {
    build_base_matrix();
    std::memcpy(power_matrix, base_matrix, sizeof(Matrix));
    for (int e = 2; e <= exponent; ++e) {
        multiply_into_display();
        std::memcpy(power_matrix, display_matrix, sizeof(Matrix));
    }
    return as_grid(power_matrix);
}

bool stops(const Grid& g) {
    Matrix m;
    load(m, g);
    return is_diagonal_without_zero(m);
}

// A: ones on the main diagonal and the two beside it.
const Grid BAND = {{{1, 1, 0, 0, 0, 0, 0},
                    {1, 1, 1, 0, 0, 0, 0},
                    {0, 1, 1, 1, 0, 0, 0},
                    {0, 0, 1, 1, 1, 0, 0},
                    {0, 0, 0, 1, 1, 1, 0},
                    {0, 0, 0, 0, 1, 1, 1},
                    {0, 0, 0, 0, 0, 1, 1}}};

TEST(MatrixPowers, BaseMatrixIsTheBand) {
    build_base_matrix();
    EXPECT_EQ(as_grid(base_matrix), BAND);
}

TEST(MatrixPowers, SquareModuloSix) {
    const Grid expected = {{{2, 2, 1, 0, 0, 0, 0},
                            {2, 3, 2, 1, 0, 0, 0},
                            {1, 2, 3, 2, 1, 0, 0},
                            {0, 1, 2, 3, 2, 1, 0},
                            {0, 0, 1, 2, 3, 2, 1},
                            {0, 0, 0, 1, 2, 3, 2},
                            {0, 0, 0, 0, 1, 2, 2}}};
    EXPECT_EQ(power_by_program(2), expected);
}

TEST(MatrixPowers, DiagonalsOfTheEighthAndFortiethPowers) {
    const Grid a8 = power_by_program(8);
    const Grid a40 = power_by_program(40);
    const int a8_diagonal[MATRIX_SIZE] = {5, 1, 3, 1, 3, 1, 5};
    const int a40_diagonal[MATRIX_SIZE] = {3, 3, 3, 5, 3, 3, 3};
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        EXPECT_EQ(a8.e[i][i], a8_diagonal[i]) << i;
        EXPECT_EQ(a40.e[i][i], a40_diagonal[i]) << i;
        if (i != MATRIX_SIZE / 2) {
            EXPECT_EQ(a40.e[i][MATRIX_SIZE - 1 - i], 2) << i;
        }
    }
    EXPECT_FALSE(stops(a8));
    EXPECT_FALSE(stops(a40));
}

TEST(MatrixPowers, EightiethPowerIsTheIdentityAndTheFirstToStop) {
    for (int exponent = 2; exponent < 80; ++exponent) {
        ASSERT_FALSE(stops(power_by_program(exponent))) << "A^" << exponent;
    }
    const Grid identity = diagonal({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(power_by_program(80), identity);
    EXPECT_TRUE(stops(identity));
}

// Every power up to A^80 against the product taken without reducing the terms first: with
// entries below 6 the sum of seven products cannot overflow, and its remainder is the same.
TEST(MatrixPowers, ProductAgreesWithPlainArithmetic) {
    const Grid& a = BAND;
    Grid expected = a;
    for (int exponent = 2; exponent <= 80; ++exponent) {
        Grid next{};
        for (int k = 0; k < MATRIX_SIZE; ++k) {
            for (int l = 0; l < MATRIX_SIZE; ++l) {
                for (int m = 0; m < MATRIX_SIZE; ++m) {
                    next.e[k][l] += a.e[k][m] * expected.e[m][l];
                }
                next.e[k][l] %= MODULUS;
            }
        }
        expected = next;
        ASSERT_EQ(power_by_program(exponent), expected) << "A^" << exponent;
    }
}

// Factors with entries up to 5 everywhere, where a term reaches 25 and a sum of seven reduced
// terms 35: every row of five times p is the plain sum 5 * (p(0, l) + ... + p(6, l)) mod 6.
TEST(MatrixPowers, ProductOfFullFactorsStaysBelowSix) {
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        for (int j = 0; j < MATRIX_SIZE; ++j) {
            base_matrix[i][j] = 5;
            power_matrix[i][j] = (i + j) % MODULUS;
        }
    }
    multiply_into_display();
    for (int l = 0; l < MATRIX_SIZE; ++l) {
        int column_sum = 0;
        for (int m = 0; m < MATRIX_SIZE; ++m) {
            column_sum += (m + l) % MODULUS;
        }
        for (int k = 0; k < MATRIX_SIZE; ++k) {
            EXPECT_EQ(display_matrix[k][l], 5 * column_sum % MODULUS) << k << ", " << l;
        }
    }
}

TEST(MatrixPowers, StopTestAcceptsOnlyDiagonalsWithoutZero) {
    struct Case {
        int diagonal[MATRIX_SIZE];
        std::pair<int, int> off_diagonal;  // an entry set to 1 off the diagonal, or (-1, -1)
        bool stops;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1}, {-1, -1}, true},  {{5, 5, 5, 5, 5, 5, 5}, {-1, -1}, true},
        {{1, 2, 3, 4, 5, 1, 2}, {-1, -1}, true},  {{1, 1, 1, 0, 1, 1, 1}, {-1, -1}, false},
        {{0, 5, 5, 5, 5, 5, 5}, {-1, -1}, false}, {{5, 5, 5, 5, 5, 5, 0}, {-1, -1}, false},
        {{0, 0, 0, 0, 0, 0, 0}, {-1, -1}, false}, {{1, 1, 1, 1, 1, 1, 1}, {0, 6}, false},
        {{1, 1, 1, 1, 1, 1, 1}, {6, 5}, false},
    };
    for (const auto& c : cases) {
        Grid g = diagonal(c.diagonal);
        if (c.off_diagonal.first >= 0) {
            g.e[c.off_diagonal.first][c.off_diagonal.second] = 1;
        }
        EXPECT_EQ(stops(g), c.stops) << "case " << (&c - cases);
    }
}

// The j-th grid lies at (9 + 80*column, 9 + 72*row) with column = (j-1) mod 10 and
// row = (j-1) div 10 on its page; the page is full just before grid 81, and only then.
TEST(MatrixPowers, GridPositions) {
    grid_x = 9;
    grid_y = 9;
    std::vector<std::pair<int, int>> positions = {{grid_x, grid_y}};
    bool full_before_81 = false;
    for (int j = 2; j <= 81; ++j) {
        const bool full = step_grid_position();
        if (j <= 80) {
            ASSERT_FALSE(full) << "grid " << j;
            positions.emplace_back(grid_x, grid_y);
        } else {
            full_before_81 = full;
        }
    }
    struct Place {
        std::size_t grid;
        std::pair<int, int> top_left;
    };
    const Place expected[] = {
        {1, {9, 9}}, {2, {89, 9}}, {10, {729, 9}}, {11, {9, 81}}, {80, {729, 513}}};
    for (const auto& [grid, top_left] : expected) {
        EXPECT_EQ(positions[grid - 1], top_left) << "grid " << grid;
    }
    EXPECT_TRUE(full_before_81);
}

// draw_matrix into an off-screen 800x600 page, at the last place of a page, with a matrix that
// is not symmetric (every power of A is, so a page of them would not show rows and columns
// swapped) and a distinct colour per value, none of them the page's BACKGROUND.
TEST(MatrixPowers, DrawMatrixFillsNineByNineCellsRowByRow) {
    const Offscreen page;
    for (int value = 0; value < MODULUS; ++value) {
        cell_colour[value] = 0x00100000U + static_cast<Uint32>(value);
    }
    for (int row = 0; row < MATRIX_SIZE; ++row) {
        for (int column = 0; column < MATRIX_SIZE; ++column) {
            display_matrix[row][column] = (2 * row + column) % MODULUS;
        }
    }
    constexpr int LEFT = 729;
    constexpr int TOP = 513;
    grid_x = LEFT;
    grid_y = TOP;
    draw_matrix();

    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const bool inside = x >= LEFT && x < LEFT + 63 && y >= TOP && y < TOP + 63;
            const Uint32 expected =
                inside ? 0x00100000U +
                             static_cast<Uint32>((2 * ((y - TOP) / 9) + (x - LEFT) / 9) % MODULUS)
                       : BACKGROUND;
            if (get_pixel(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
