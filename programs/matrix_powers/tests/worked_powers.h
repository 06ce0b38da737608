// The powers of the band matrix worked out in the tests' own arithmetic, independently of the
// program's: A, its products modulo m, the stop, and the grey of each value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

using Grid = std::vector<std::vector<int>>;

// The s by s band matrix: ones on the diagonal and the two beside it.
inline Grid band(int s) {
    Grid a(static_cast<std::size_t>(s), std::vector<int>(static_cast<std::size_t>(s), 0));
    for (int i = 0; i < s; ++i) {
        for (int j = 0; j < s; ++j) {
            a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = std::abs(i - j) <= 1;
        }
    }
    return a;
}

// a times b, each entry the plain sum of products taken modulo m once.
inline Grid times(const Grid& a, const Grid& b, int m) {
    const std::size_t s = a.size();
    Grid c(s, std::vector<int>(s, 0));
    for (std::size_t i = 0; i < s; ++i) {
        for (std::size_t j = 0; j < s; ++j) {
            int sum = 0;
            for (std::size_t l = 0; l < s; ++l) {
                sum += a[i][l] * b[l][j];
            }
            c[i][j] = sum % m;
        }
    }
    return c;
}

// Whether a is diagonal with no zero on its diagonal, the power that stops the run.
inline bool stops(const Grid& a) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < a.size(); ++j) {
            if ((i == j) != (a[i][j] != 0)) {
                return false;
            }
        }
    }
    return true;
}

// The grey level of value's cells: 235 for 0, black for 1, then 205 - 150 (v - 2) / (M - 3)
// with M the larger of m and 6.
inline int grey_level(int value, int m) {
    return value == 0 ? 235 : value == 1 ? 0 : 205 - 150 * (value - 2) / (std::max(m, 6) - 3);
}
