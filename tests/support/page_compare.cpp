/*
 * Compares a drawn page with an expected one and turns a mismatch into text and pictures. Tests
 * build expected pages with filled_page and set_pixel, then call same_page. When the pages differ,
 * it takes its message from describe_differences and writes both pages as PNG files into a folder
 * named after the running test.
 */
#include "page_compare.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

Page filled_page(std::uint32_t colour, int width, int height) {
    return Page{width, height,
                std::vector<std::uint32_t>(
                    static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour)};
}

void set_pixel(Page& page, int x, int y, std::uint32_t colour) {
    // Checked by coordinate, since x equal to the width would otherwise land silently on the first
    // pixel of the next row.
    if (x < 0 || y < 0 || x >= page.width || y >= page.height) {
        std::ostringstream message;
        message << "pixel (" << x << ", " << y << ") is outside the " << page.width << "x"
                << page.height << " page";
        throw std::out_of_range(message.str());
    }
    page.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
             static_cast<std::size_t>(x)] = colour;
}

std::string describe_differences(const Page& actual, const Page& expected,
                                 const std::vector<PageRegion>& regions, int max_listed) {
    // The loops below read both pages at the same coordinates, so pages of unlike size are never
    // compared pixel by pixel.
    if (actual.width != expected.width || actual.height != expected.height ||
        actual.rgb.size() != expected.rgb.size()) {
        std::ostringstream sizes;
        sizes << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
              << "x" << expected.height;
        return sizes.str();
    }
    std::ostringstream listing;
    int differing = 0;
    int outside_regions = 0;
    // One count for each region. A pixel inside two overlapping regions counts in both, so these
    // can add up to more than differing.
    std::vector<int> in_region(regions.size(), 0);
    // The box starts inside out, so the first differing pixel sets all four sides.
    int min_x = actual.width;
    int min_y = actual.height;
    int max_x = -1;
    int max_y = -1;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint32_t got = actual.at(x, y);
            const std::uint32_t wanted = expected.at(x, y);
            if (got == wanted) {
                continue;
            }
            ++differing;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
            // Only the listing stops at max_listed; the counts and the box still take in every
            // differing pixel.
            if (differing <= max_listed) {
                // Ten-digit coordinates and eight-digit colours make a line of 58 characters,
                // which fits.
                char line[80];
                std::snprintf(line, sizeof line, "\n(%d, %d): 0x%06X, expected 0x%06X", x, y,
                              static_cast<unsigned>(got), static_cast<unsigned>(wanted));
                listing << line;
            }
            bool named = false;
            for (std::size_t i = 0; i < regions.size(); ++i) {
                if (regions[i].contains(x, y)) {
                    ++in_region[i];
                    named = true;
                }
            }
            outside_regions += named ? 0 : 1;
        }
    }
    // Returns before the summary, as the box is still inside out here.
    if (differing == 0) {
        return "no pixels differ";
    }
    if (differing > max_listed) {
        listing << "\n...";
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (in_region[i] > 0) {
            listing << "\n" << in_region[i] << " within " << regions[i].name;
        }
    }
    if (!regions.empty() && outside_regions > 0) {
        listing << "\n" << outside_regions << " outside every named part";
    }
    // Built last because it leads the text but needs the final totals: differences at (3, 4) and
    // (5, 2) give the box (3, 2)-(5, 4).
    std::ostringstream summary;
    summary << differing << " of " << actual.width * actual.height << " pixels differ within ("
            << min_x << ", " << min_y << ")-(" << max_x << ", " << max_y << ")" << listing.str();
    return summary.str();
}

namespace {

// The failing test's own folder, emptied of an earlier failure's pictures.
fs::path failure_folder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                       : std::string("outside-a-test");
    // A parameterised test has slashes in its name, which would otherwise split it into nested
    // folders.
    for (char& c : name) {
        c = c == '/' ? '-' : c;
    }
    return fs::path(TEST_FAILURES_DIR) / name;
}

}  // namespace

testing::AssertionResult same_page(const Page& actual, const Page& expected,
                                   const std::string& label,
                                   const std::vector<PageRegion>& regions) {
    if (actual.width == expected.width && actual.height == expected.height &&
        actual.rgb == expected.rgb) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << label << ": " << describe_differences(actual, expected, regions);
    // A picture that cannot be written only adds a note, so the test still fails with the
    // differences and not with an exception.
    try {
        const fs::path folder = failure_folder();
        fs::create_directories(folder);
        // A page without pixels has no picture to write; the expected one is still written.
        if (actual.width > 0 && actual.height > 0) {
            write_png((folder / (label + "-actual.png")).string(), actual);
        }
        write_png((folder / (label + "-expected.png")).string(), expected);
        failure << "\n(pictures in " << folder.string() << ")";
    } catch (const std::exception& error) {
        failure << "\n(the pictures could not be written: " << error.what() << ")";
    }
    return failure;
}
