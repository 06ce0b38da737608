// The label checks on the real font, with labels placed where their ink meets the page's edge or
// another label's: where the ink of each label lies comes from SDL_ttf's own rendering of it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "font_fixture.h"
#include "raster/surface.h"
#include "residue_diagram/diagram.h"
#include "residue_diagram/font_check.h"

using namespace residue_diagram;

namespace {

// The inked pixels of a label's solid rendering, relative to its top-left corner, in reading
// order.
using Ink = std::vector<std::pair<int, int>>;  // (x, y)

class LabelChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(font_path().c_str(), FONT_SIZE);
        ASSERT_NE(font_, nullptr) << font_path() << ": " << TTF_GetError();
    }
    static void TearDownTestSuite() {
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
        TTF_Quit();
    }

    static Ink ink(const std::string& text) {
        Ink pixels;
        const SDL_Color black = {0, 0, 0, 0};
        SDL_Surface* surface = TTF_RenderText_Solid(font_, text.c_str(), black);
        EXPECT_NE(surface, nullptr) << TTF_GetError();
        if (surface == nullptr) {
            return pixels;
        }
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x] !=
                    surface->format->colorkey) {
                    pixels.emplace_back(x, y);
                }
            }
        }
        SDL_FreeSurface(surface);
        return pixels;
    }

    static std::string problem(const std::vector<PageLabel>& labels) {
        std::vector<RenderedLabel> rendered;
        return page_problem(font_, labels, SCREEN_WIDTH, SCREEN_HEIGHT, rendered);
    }

    static TTF_Font* font_;
};

TTF_Font* LabelChecks::font_ = nullptr;

// "(x, y)", built piece by piece (GCC 12 misreads a literal + string).
std::string at(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

// A pair's surface reaches below its ink (the font's descent under the parentheses): the label may
// go down until its lowest ink is on the page's last row, and no further.
TEST_F(LabelChecks, InkBelowThePageIsRefusedAndASurfaceBelowItIsNot) {
    const std::string text = "(0,0)";
    const Ink pixels = ink(text);
    ASSERT_FALSE(pixels.empty());
    int lowest = 0;
    for (const auto& [x, y] : pixels) {
        lowest = std::max(lowest, y);
    }
    ASSERT_LT(lowest + 1, TTF_FontHeight(font_)) << "the surface must reach below the ink";
    const int last_row_y = SCREEN_HEIGHT - 1 - lowest;
    EXPECT_EQ(problem({{text, PAIR_X, last_row_y}}), "");

    // One row lower: the first inked pixel of the lowest row, in reading order, is off the page.
    int first_x = SCREEN_WIDTH;
    for (const auto& [x, y] : pixels) {
        if (y == lowest) {
            first_x = std::min(first_x, x);
        }
    }
    EXPECT_EQ(problem({{text, PAIR_X, last_row_y + 1}}),
              "\"" + text + "\" at " + at(PAIR_X, last_row_y + 1) +
                  " would not lie wholly on the page: its ink reaches " +
                  at(PAIR_X + first_x, SCREEN_HEIGHT) + " and the page is 800 by 600");
}

// A label put over the title: the message names the title and the label, and the first pixel of
// the label, in reading order, that the title inks too.
TEST_F(LabelChecks, InkSharedWithTheTitleIsRefusedNamingBoth) {
    const Ink title = ink(TITLE_TEXT);
    const std::string text = "4";
    const int x = TITLE_X + 40;
    const int y = TITLE_Y + 2;
    std::pair<int, int> shared{-1, -1};
    for (const auto& [px, py] : ink(text)) {
        const std::pair<int, int> on_title{x + px - TITLE_X, y + py - TITLE_Y};
        if (std::find(title.begin(), title.end(), on_title) != title.end()) {
            shared = {x + px, y + py};
            break;
        }
    }
    ASSERT_NE(shared.first, -1) << "the label must cover some of the title's ink";
    const std::vector<PageLabel> labels{
        {TITLE_TEXT, TITLE_X, TITLE_Y}, {ROW_ZERO_NUMBER_TEXT, NUMBER_X, label_y(0)}, {text, x, y}};
    EXPECT_EQ(problem(labels), std::string("the ink of \"") + TITLE_TEXT + "\" at " +
                                   at(TITLE_X, TITLE_Y) + " and of \"4\" at " + at(x, y) +
                                   " would share the pixel " + at(shared.first, shared.second));
    // The title's surface reaches down into row 0's, but its ink does not: the page's own first
    // rows pass.
    EXPECT_EQ(problem({labels[0], labels[1]}), "");
}

}  // namespace
