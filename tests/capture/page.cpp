/*
 * Looks up single pixels with a bounds check and puts the outcome of comparing two pages into
 * words. The comparison reads both pages through the checked lookup, so a pixel vector too short
 * for its page's size throws instead of being read past its end.
 */
#include "page_capture.h"

#include <cstdio>
#include <stdexcept>

std::uint32_t Page::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside a " + std::to_string(width) + "x" +
                                std::to_string(height) + " page");
    }
    // Rows lie one after another: on a page 640 wide, (3, 2) is entry 2 * 640 + 3 = 1283.
    return rgb.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x));
}

std::string describe_differences(const Page& actual, const Page& expected, int max_listed) {
    // The loops below take their bounds from actual alone, so both pages must have one size before
    // any pixel is read.
    if (actual.width != expected.width || actual.height != expected.height) {
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               ", expected " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height);
    }
    std::string listing;
    int differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint32_t got = actual.at(x, y);
            const std::uint32_t wanted = expected.at(x, y);
            if (got == wanted) {
                continue;
            }
            // Counted even when it is no longer listed, so that the summary gives the full total:
            // 12 differences with max_listed 10 give ten lines, then "...".
            ++differing;
            if (differing <= max_listed) {
                char line[80];
                std::snprintf(line, sizeof line, "\n(%d, %d): 0x%06X, expected 0x%06X", x, y,
                              static_cast<unsigned>(got), static_cast<unsigned>(wanted));
                listing += line;
            }
        }
    }
    if (differing == 0) {
        return "no pixels differ";
    }
    if (differing > max_listed) {
        listing += "\n...";
    }
    return std::to_string(differing) + " of " + std::to_string(actual.width * actual.height) +
           " pixels differ" + listing;
}
