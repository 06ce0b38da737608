// Stands in for the toolkit's surface header when line.cpp is compiled for the order test: every
// put_pixel is recorded, in the order it is made, instead of being stored.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

inline std::vector<std::pair<int, int>>& recorded_pixels() {
    static std::vector<std::pair<int, int>> pixels;
    return pixels;
}

inline void put_pixel(int x, int y, Uint32 /*colour*/) {
    recorded_pixels().emplace_back(x, y);
}
