// Pages on their own: PNG files, and reading surfaces of any pixel format.
#include "page_capture.h"
#include "page_compare.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// The number of colours is not checked against width and height, so a test can build a page with
// too few pixels or start from an empty one and append.
Page page_of(int width, int height, std::vector<std::uint32_t> rgb) {
    Page page;
    page.width = width;
    page.height = height;
    page.rgb = std::move(rgb);
    return page;
}

// Every channel takes many values and no two neighbours share a colour.
Page varied_page(int width, int height) {
    std::vector<std::uint32_t> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The mask wraps each channel to 8 bits. A step right changes red by 97 and a step
            // down by 13, neither a multiple of 256, so neighbours differ. At (3, 0) red is 291 &
            // 0xFF = 35, green 93 and blue 3, giving 0x235D03.
            const auto red = static_cast<std::uint32_t>(x * 97 + y * 13) & 0xFF;
            const auto green = static_cast<std::uint32_t>(x * 31 + y * 59) & 0xFF;
            const auto blue = static_cast<std::uint32_t>(x ^ (y * 7)) & 0xFF;
            rgb.push_back(red << 16 | green << 8 | blue);
        }
    }
    return page_of(width, height, rgb);
}

std::string temporary_path(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
}

TEST(Png, WriteThenReadGivesEveryPixelBack) {
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {7, 5}, {3, 11}, {800, 600}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const Page page = varied_page(size.width, size.height);
        // Each size uses the same file name, so the file is removed at the end of a pass.
        const std::string path = temporary_path("round_trip.png");
        write_png(path, page);
        const Page read_back = read_png(path);
        EXPECT_EQ(read_back.width, size.width);
        EXPECT_EQ(read_back.height, size.height);
        EXPECT_TRUE(same_page(read_back, page));
        std::filesystem::remove(path);
    }
}

TEST(Png, FailuresAreReported) {
    EXPECT_THROW(read_png(temporary_path("no_such_page.png")), std::runtime_error);
    EXPECT_THROW(write_png(temporary_path("no_such_folder/page.png"), varied_page(2, 2)),
                 std::runtime_error);
    // Three colours for a 2x2 page, which needs four.
    EXPECT_THROW(write_png(temporary_path("short.png"), page_of(2, 2, {0, 0, 0})),
                 std::runtime_error);
}

TEST(Page, AtReadsRowByRowAndRefusesOutsidePoints) {
    // Each value is its index plus one: (2, 1) is index 1 * 3 + 2 = 5 and holds 6.
    const Page page = page_of(3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(page.at(0, 0), 1u);
    EXPECT_EQ(page.at(2, 0), 3u);
    EXPECT_EQ(page.at(0, 1), 4u);
    EXPECT_EQ(page.at(2, 1), 6u);
    // Each point is one step past a single edge. (3, 0) matters most: its index 3 exists in the
    // list, as the pixel (0, 1), so a check of the index alone would let it through.
    for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_THROW(page.at(x, y), std::out_of_range) << x << ", " << y;
    }
}

// Colours whose channels are all 0 or 255, which every format below holds exactly.
const std::uint32_t PURE_COLOURS[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00,
                                      0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

// Stores a pixel value the way SDL lays it out: in the machine's byte order.
void store_pixel(Uint8* bytes, Uint32 value, int bytes_per_pixel) {
    // The reverse of read_pixel for two, three and four bytes; 15-bit and 16-bit formats both come
    // here as two.
    if (bytes_per_pixel == 2) {
        const auto narrow = static_cast<Uint16>(value);
        std::memcpy(bytes, &narrow, sizeof narrow);
    } else if (bytes_per_pixel == 4) {
        std::memcpy(bytes, &value, sizeof value);
    } else {
        for (int i = 0; i < 3; ++i) {
            // The lowest byte goes first on a little-endian machine, so 0x123456 is stored as 56
            // 34 12, and last on a big-endian one.
            const int shift = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 8 * (2 - i) : 8 * i;
            bytes[i] = static_cast<Uint8>(value >> shift);
        }
    }
}

TEST(PageFromSurface, ReadsEveryFormatAndSkipsThePaddingAtRowEnds) {
    const struct {
        const char* name;
        int bits_per_pixel;
        Uint32 red_mask;
        Uint32 green_mask;
        Uint32 blue_mask;
    } formats[] = {
        {"32-bit XRGB", 32, 0x00FF0000, 0x0000FF00, 0x000000FF},
        {"32-bit XBGR", 32, 0x000000FF, 0x0000FF00, 0x00FF0000},
        {"24-bit RGB", 24, 0xFF0000, 0x00FF00, 0x0000FF},
        {"24-bit BGR", 24, 0x0000FF, 0x00FF00, 0xFF0000},
        {"16-bit 565", 16, 0xF800, 0x07E0, 0x001F},
        {"15-bit 555", 15, 0x7C00, 0x03E0, 0x001F},
    };
    const int width = 5;
    const int height = 3;
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        // Rounded up to whole bytes, so 15 bits take (15 + 7) / 8 = 2.
        const int bytes_per_pixel = (format.bits_per_pixel + 7) / 8;
        // Three bytes of padding filled with a colour of their own, so reading past a row's end
        // or ignoring the pitch shows.
        const int pitch = width * bytes_per_pixel + 3;
        std::vector<Uint8> pixels(static_cast<std::size_t>(pitch * height), 0xAB);
        // The surface uses the vector's memory without copying it, so pixels written below are
        // seen through the surface, and the vector must outlive it and not be resized.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceFrom(pixels.data(), width, height, format.bits_per_pixel, pitch,
                                     format.red_mask, format.green_mask, format.blue_mask, 0);
        ASSERT_NE(surface, nullptr) << SDL_GetError();

        Page expected = page_of(width, height, {});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The colours run on from row to row: 15 pixels over 8 colours use each at least
                // once, and row 1 starts at colour 5, so a row read from the wrong place does not
                // match.
                const std::uint32_t colour =
                    PURE_COLOURS[static_cast<std::size_t>(x + y * width) % std::size(PURE_COLOURS)];
                expected.rgb.push_back(colour);
                // The surface's format packs the colour, so one table serves all the masks:
                // 0xFF0000 becomes 0xF800 in 565 and 0x7C00 in 555.
                const Uint32 value =
                    SDL_MapRGB(surface->format, static_cast<Uint8>(colour >> 16),
                               static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
                // With two bytes per pixel the pitch is 5 * 2 + 3 = 13, so row 1 starts at an odd
                // offset and its pixels are not aligned.
                const int offset = y * pitch + x * bytes_per_pixel;
                store_pixel(&pixels[static_cast<std::size_t>(offset)], value, bytes_per_pixel);
            }
        }
        const Page page = page_from_surface(surface);
        EXPECT_EQ(page.width, width);
        EXPECT_EQ(page.height, height);
        EXPECT_TRUE(same_page(page, expected));
        // Frees only the surface; the pixels still belong to the vector, which is released at the
        // end of the pass.
        SDL_FreeSurface(surface);
    }
}

}  // namespace
