#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "matrix.h"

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

TEST(MatrixPowers, BaseMatrixIsTheBand) {
    build_base_matrix();
    const Grid expected = {{{1, 1, 0, 0, 0, 0, 0},
                            {1, 1, 1, 0, 0, 0, 0},
                            {0, 1, 1, 1, 0, 0, 0},
                            {0, 0, 1, 1, 1, 0, 0},
                            {0, 0, 0, 1, 1, 1, 0},
                            {0, 0, 0, 0, 1, 1, 1},
                            {0, 0, 0, 0, 0, 1, 1}}};
    EXPECT_EQ(as_grid(base_matrix), expected);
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
}

TEST(MatrixPowers, EightiethPowerIsTheIdentityAndTheFirstToStop) {
    for (int exponent = 2; exponent < 80; ++exponent) {
        Matrix m;
        load(m, power_by_program(exponent));
        ASSERT_FALSE(is_diagonal_without_zero(m)) << "A^" << exponent;
    }
    Grid identity{};
    for (int i = 0; i < MATRIX_SIZE; ++i) {
        identity.e[i][i] = 1;
    }
    EXPECT_EQ(power_by_program(80), identity);
    Matrix m;
    load(m, identity);
    EXPECT_TRUE(is_diagonal_without_zero(m));
}

TEST(MatrixPowers, ProductAgreesWithPlainArithmetic) {
    // Every entry of every power up to A^80, against the product computed without reductions of
    // the terms (the sum of seven terms below 6 cannot overflow).
    Grid expected = power_by_program(1);
    const Grid a = expected;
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

TEST(MatrixPowers, StopTestAcceptsOnlyDiagonalsWithoutZero) {
    struct Case {
        int diagonal[MATRIX_SIZE];
        std::pair<int, int> off_diagonal;  // an entry set to 1 off the diagonal, or (-1, -1)
        bool stops;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 1}, {-1, -1}, true},
        {{5, 5, 5, 5, 5, 5, 5}, {-1, -1}, true},
        {{1, 2, 3, 4, 5, 1, 2}, {-1, -1}, true},
        {{1, 1, 1, 0, 1, 1, 1}, {-1, -1}, false},
        {{0, 5, 5, 5, 5, 5, 5}, {-1, -1}, false},
        {{1, 1, 1, 1, 1, 1, 1}, {0, 6}, false},
        {{1, 1, 1, 1, 1, 1, 1}, {6, 5}, false},
    };
    for (const auto& c : cases) {
        Grid g{};
        for (int i = 0; i < MATRIX_SIZE; ++i) {
            g.e[i][i] = c.diagonal[i];
        }
        if (c.off_diagonal.first >= 0) {
            g.e[c.off_diagonal.first][c.off_diagonal.second] = 1;
        }
        Matrix m;
        load(m, g);
        EXPECT_EQ(is_diagonal_without_zero(m), c.stops);
    }
}

// The j-th grid lies at (9 + 80*column, 9 + 72*row) with column = (j-1) mod 10 and
// row = (j-1) div 10 on its page; the page is full just before grid 81.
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
    const Place expected[] = {{1, {9, 9}}, {2, {89, 9}}, {10, {729, 9}}, {11, {9, 81}},
                              {80, {729, 513}}};
    for (const auto& [grid, top_left] : expected) {
        EXPECT_EQ(positions[grid - 1], top_left) << "grid " << grid;
    }
    EXPECT_TRUE(full_before_81);
}

}  // namespace
