/*
 * Bounds-checked lookup of one pixel in a page's row-major colour vector.
 */
#include "page_capture.h"

#include <stdexcept>

std::uint32_t Page::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside a " + std::to_string(width) + "x" +
                                std::to_string(height) + " page");
    }
    // On a page 10 wide, (2, 1) is index 12; the vector's own check still throws if rgb is too
    // short.
    return rgb.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x));
}
