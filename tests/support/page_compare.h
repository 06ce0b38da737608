// Whole pages compared exactly, and the expected pages that tests build to compare with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "page_capture.h"
#include "raster/page_size.h"

inline constexpr std::uint32_t WHITE = 0xFFFFFF;
inline constexpr std::uint32_t BLACK = 0x000000;

// A width by height page all of colour (by default the 800x600 white page every program starts
// from).
Page filled_page(std::uint32_t colour = WHITE, int width = SCREEN_WIDTH,
                 int height = SCREEN_HEIGHT);

// Sets pixel (x, y) of page; throws std::out_of_range outside it.
void set_pixel(Page& page, int x, int y, std::uint32_t colour);

// A named part of a page (one arrow, one label's box, ...): a failing comparison says how many
// of the differences fall within each part, so that it tells what is wrong and not only where.
struct PageRegion {
    std::string name;
    std::function<bool(int x, int y)> contains;
};

// "no pixels differ"; or the two sizes when they differ; or "N of T pixels differ within
// (x0, y0)-(x1, y1)", the bounding box of the differences, then one line
// "(x, y): 0xRRGGBB, expected 0xRRGGBB" for each of the first max_listed differences in row
// order ("..." when there are more), then one line "N within NAME" for each region that holds
// some, and "N outside every named part" when regions are given and some fall outside them all.
std::string describe_differences(const Page& actual, const Page& expected,
                                 const std::vector<PageRegion>& regions = {}, int max_listed = 10);

// Passes when the pages are equal in size and in every pixel. On failure the message is
// describe_differences', and both pages are written as label-actual.png and
// label-expected.png into a folder of the failing test under the build's test-failures folder,
// whose path the message gives. A passing comparison writes nothing.
testing::AssertionResult same_page(const Page& actual, const Page& expected,
                                   const std::string& label = "page",
                                   const std::vector<PageRegion>& regions = {});
