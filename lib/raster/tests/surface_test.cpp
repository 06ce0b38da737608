/*
 * Checks the page's pixel store, the wait that ends a run, and the opening of the window, all
 * through the shared screen surface and its mapped colours. The pixel store is tested on an
 * Offscreen page, while the wait and window cases open a window and then use SDL's own queue and
 * surfaces. The failing start runs in a child process, because open_window ends the program there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "child_process.h"
#include "offscreen.h"
#include "raster/surface.h"

namespace {

TEST(PixelStore, AddressesRowsOfWidthPixels) {
    const Offscreen page;
    const auto* words = static_cast<const Uint32*>(screen->pixels);
    put_pixel(0, 0, 0x11223344U);
    put_pixel(799, 599, 0x55667788U);
    put_pixel(3, 2, 0x0000ABCDU);
    EXPECT_EQ(words[0], 0x11223344U);
    EXPECT_EQ(words[SCREEN_WIDTH * SCREEN_HEIGHT - 1], 0x55667788U);
    // Pixel (3, 2) is word 2 * 800 + 3 = 1603, so x and y swapped would show here.
    EXPECT_EQ(words[2 * 800 + 3], 0x0000ABCDU);
    EXPECT_EQ(get_pixel(0, 0), 0x11223344U);
    EXPECT_EQ(get_pixel(799, 599), 0x55667788U);
    EXPECT_EQ(get_pixel(3, 2), 0x0000ABCDU);
    // Counting over the whole page shows that the three writes changed no other word.
    EXPECT_EQ(std::count_if(words, words + std::ptrdiff_t{SCREEN_WIDTH} * SCREEN_HEIGHT,
                            [](Uint32 word) { return word != BACKGROUND; }),
              3);
}

// A failed ASSERT returns from push only; the calling test is marked as failed but runs on.
void push(Uint8 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// Events that must not end a wait are queued before the one that must; the wait has to consume
// all of them, so the queue is empty afterwards.
TEST(WaitKeyOrQuit, EndsOnlyOnAKeyPressOrACloseRequest) {
    open_window();
    for (const Uint8 ending : {Uint8{SDL_KEYDOWN}, Uint8{SDL_QUIT}}) {
        for (const Uint8 ignored : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
                                    SDL_MOUSEBUTTONUP, SDL_ACTIVEEVENT, SDL_VIDEOEXPOSE}) {
            push(ignored);
        }
        push(ending);
        push(SDL_KEYUP);  // after the ending event: must stay queued
        wait_key_or_quit();
        SDL_Event left{};
        // The first poll must find the trailing key-up and the second nothing, which also leaves
        // the queue empty for the next ending event.
        ASSERT_EQ(SDL_PollEvent(&left), 1);
        EXPECT_EQ(left.type, SDL_KEYUP);
        EXPECT_EQ(SDL_PollEvent(&left), 0);
    }
}

TEST(OpenWindow, MapsWhiteAndBlackForThePage) {
    open_window();
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(colour_white, screen->format, &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 255, 255}));
    SDL_GetRGB(colour_black, screen->format, &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(screen->w, SCREEN_WIDTH);
    // Four bytes a pixel and no padding between rows, which indexing the page as 32-bit words
    // relies on.
    EXPECT_EQ(screen->pitch, 4 * SCREEN_WIDTH);
}

// The path taken where the video surface cannot be drawn into directly: the page lives in a
// surface of the program's own, reaches the window at each presentation and keeps its content.
TEST(OpenWindow, OwnSurfaceIsCopiedToTheWindowWhenPresented) {
    open_window(true);
    SDL_Surface* video = SDL_GetVideoSurface();
    ASSERT_NE(screen, video);
    EXPECT_EQ(screen->pitch, 4 * SCREEN_WIDTH);
    clear_page();
    put_pixel(10, 20, colour_black);
    put_pixel(799, 599, colour_black);
    present_page();
    // Reads a pixel back from the window's surface as 0xRRGGBB, using that surface's own pitch and
    // format, which need not match the page's.
    const auto shown = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(video->pixels) +
                          static_cast<std::ptrdiff_t>(y) * video->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * video->format->BytesPerPixel,
                    sizeof value);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(value, video->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    EXPECT_EQ(shown(10, 20), 0x000000);
    EXPECT_EQ(shown(799, 599), 0x000000);
    EXPECT_EQ(shown(11, 20), 0xFFFFFF);
    EXPECT_EQ(shown(0, 0), 0xFFFFFF);
    EXPECT_EQ(get_pixel(10, 20), colour_black);
    // Nothing is drawn between the two presentations, so the pixel can only come from content the
    // page kept.
    present_page();
    EXPECT_EQ(shown(10, 20), 0x000000);
}

TEST(OpenWindow, FailsCleanlyWithoutADisplay) {
    Launch launch;
    launch.argv = {PROBE_PATH};
    launch.set_env = {"SDL_VIDEODRIVER=x11"};
    launch.unset_env = {"DISPLAY"};
    const ChildRun run = run_child(launch, std::chrono::seconds(60));
    EXPECT_EQ(run.status.text(), "exit code 1");
    // The probe prints to standard output once open_window returns, so empty output shows it never
    // did.
    EXPECT_EQ(run.out, "");
    const std::string prefix = "raster_open_window_probe: cannot initialise SDL video: ";
    ASSERT_TRUE(run.err.starts_with(prefix)) << run.err;
    // One character beyond the prefix is the newline, so more than that means a reason was given.
    EXPECT_GT(run.err.size(), prefix.size() + 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

}  // namespace
