// The description of a failing page comparison: how many pixels differ, within which box, the
// first of them, and how many fall within each named part of the page.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "page_compare.h"

namespace {

Page page_of(int width, int height, std::vector<std::uint32_t> rgb) {
    return Page{width, height, std::move(rgb)};
}

TEST(DescribeDifferences, SaysHowManyWhereAndListsTheFirstInRowOrder) {
    const Page expected = page_of(3, 2, {0, 0, 0, 0, 0, 0});
    const std::vector<PageRegion> left_column{
        {"the left column", [](int x, int) { return x == 0; }}};
    const std::vector<PageRegion> overlapping{
        {"the top row", [](int, int y) { return y == 0; }},
        {"the right column", [](int x, int) { return x == 2; }}};
    const struct {
        Page actual;
        std::vector<PageRegion> regions;
        int max_listed;
        const char* description;
    } cases[] = {
        {page_of(3, 2, {0, 0, 0, 0, 0, 0}), {}, 10, "no pixels differ"},
        {page_of(2, 3, {0, 0, 0, 0, 0, 0}), {}, 10, "size 2x3, expected 3x2"},
        {page_of(3, 2, {0, 0x123456, 0, 0, 0, 0xFFFFFF}),
         {},
         10,
         "2 of 6 pixels differ within (1, 0)-(2, 1)\n(1, 0): 0x123456, expected 0x000000\n"
         "(2, 1): 0xFFFFFF, expected 0x000000"},
        {page_of(3, 2, {0, 0, 1, 2, 0, 3}),
         {},
         2,
         "3 of 6 pixels differ within (0, 0)-(2, 1)\n(2, 0): 0x000001, expected 0x000000\n"
         "(0, 1): 0x000002, expected 0x000000\n..."},
        // A difference counts in every part that holds it; the rest are counted apart.
        {page_of(3, 2, {0, 0, 1, 2, 0, 3}), overlapping, 0,
         "3 of 6 pixels differ within (0, 0)-(2, 1)\n...\n1 within the top row\n"
         "2 within the right column\n1 outside every named part"},
        {page_of(3, 2, {0, 0, 1, 2, 0, 3}), left_column, 0,
         "3 of 6 pixels differ within (0, 0)-(2, 1)\n...\n1 within the left column\n"
         "2 outside every named part"},
        {page_of(3, 2, {5, 0, 0, 0, 0, 0}), left_column, 1,
         "1 of 6 pixels differ within (0, 0)-(0, 0)\n(0, 0): 0x000005, expected 0x000000\n"
         "1 within the left column"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(describe_differences(row.actual, expected, row.regions, row.max_listed),
                  row.description);
    }
}

}  // namespace
