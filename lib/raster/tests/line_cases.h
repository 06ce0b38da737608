// The worked lines, around the origin: start, end, and every pixel in the order it is set.
#pragma once

#include <utility>
#include <vector>

using LinePoint = std::pair<int, int>;  // (x, y)

struct LineCase {
    LinePoint start;
    LinePoint end;
    std::vector<LinePoint> pixels;  // in the order they are plotted
};

inline const LineCase LINE_CASES[] = {
    {{0, 0},
     {10, 3},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}}},
    {{10, 3},
     {0, 0},
     {{10, 3}, {9, 3}, {8, 3}, {7, 3}, {6, 2}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
    {{0, 0},
     {3, 10},
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}}},
    {{0, 0}, {6, 4}, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}}},
    {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
    {{0, 0}, {3, -3}, {{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
    {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
    {{5, 5}, {5, 5}, {{5, 5}}},
};
