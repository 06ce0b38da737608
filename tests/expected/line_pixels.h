// The pixels that a line of the raster toolkit sets, from the closed form of its rule, for tests
// that build expected pages without calling the toolkit.
#pragma once

#include <cstdlib>
#include <utility>
#include <vector>

// The N + 1 pixels (x, y) of the line from (x1, y1) to (x2, y2), N being the larger of |dx| and
// |dy| and m the smaller, in the order they are set: the k-th lies k steps along the major axis
// from the start and floor(k*m/N) steps along the minor one. With rounded_up the minor offset is
// ceil(k*m/N) instead, which is what the line drawn from the other end gives.
inline std::vector<std::pair<int, int>> line_pixels(int x1, int y1, int x2, int y2,
                                                    bool rounded_up = false) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int n = x_major ? std::abs(dx) : std::abs(dy);
    const int m = x_major ? std::abs(dy) : std::abs(dx);
    std::vector<std::pair<int, int>> pixels;
    for (int k = 0; k <= n; ++k) {
        const int minor = n == 0 ? 0 : (rounded_up ? (k * m + n - 1) / n : k * m / n);
        pixels.emplace_back(x_major ? x1 + sx * k : x1 + sx * minor,
                            x_major ? y1 + sy * minor : y1 + sy * k);
    }
    return pixels;
}
