// The browser's stand-in for SDL_ttf against the real SDL_ttf, on the font residue_diagram uses:
// the font's metrics, every Latin-1 glyph's box and advance, and the size and every pixel of the
// solid rendering of each label the program draws and of texts that reach the odd cases (a first
// glyph left of the origin, kerning pairs, a blank alone).
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "solid_text.h"

namespace {

constexpr int POINT_SIZE = 20;

// Opens one font file at one size on both sides: real_ through SDL_ttf, ours_ through SolidFont on
// a FreeType library that the fixture starts itself. The tests put the same questions to both, so
// no glyph metrics need to be written down here.
class SolidTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        real_ = TTF_OpenFont(FONT_PATH, POINT_SIZE);
        ASSERT_NE(real_, nullptr) << TTF_GetError();
        ASSERT_EQ(FT_Init_FreeType(&library_), 0);
        std::string error;
        ours_.reset(SolidFont::open(library_, FONT_PATH, POINT_SIZE, error));
        ASSERT_NE(ours_, nullptr) << error;
    }
    // GoogleTest runs this even after a failed assertion in SetUp, so the members may still be
    // null. The font goes before the FreeType library it was opened with, since FT_Done_FreeType
    // also discards the library's faces; the SDL_ttf font likewise goes before TTF_Quit.
    void TearDown() override {
        ours_.reset();
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
        if (real_ != nullptr) {
            TTF_CloseFont(real_);
        }
        TTF_Quit();
    }

    TTF_Font* real_ = nullptr;
    FT_Library library_ = nullptr;
    std::unique_ptr<SolidFont> ours_;
};

TEST_F(SolidTextTest, FontMetricsAreSdlTtfs) {
    EXPECT_EQ(ours_->height(), TTF_FontHeight(real_));
    EXPECT_EQ(ours_->ascent(), TTF_FontAscent(real_));
    EXPECT_EQ(ours_->descent(), TTF_FontDescent(real_));
    EXPECT_EQ(ours_->line_skip(), TTF_FontLineSkip(real_));
}

TEST_F(SolidTextTest, EveryLatin1GlyphHasSdlTtfsBoxAndAdvance) {
    // Starts at 1 because character 0 ends a C string and so never occurs in a text. The box and
    // advance checks are non-fatal, so one run can list several differing characters.
    for (int c = 1; c <= 0xFF; ++c) {
        int minx = 0;
        int maxx = 0;
        int miny = 0;
        int maxy = 0;
        int advance = 0;
        ASSERT_EQ(
            TTF_GlyphMetrics(real_, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance),
            0);
        std::string error;
        const SolidGlyph* glyph = ours_->glyph(static_cast<unsigned char>(c), error);
        ASSERT_NE(glyph, nullptr) << "character " << c << ": " << error;
        EXPECT_EQ(glyph->minx, minx) << "character " << c;
        EXPECT_EQ(glyph->maxx, maxx) << "character " << c;
        EXPECT_EQ(glyph->miny, miny) << "character " << c;
        EXPECT_EQ(glyph->maxy, maxy) << "character " << c;
        EXPECT_EQ(glyph->advance, advance) << "character " << c;
    }
}

// What the font check measures kerning with: each character's glyph index, and the kerning of
// every pair of the characters the labels are made of, the font's kerning pairs among them.
TEST_F(SolidTextTest, GlyphIndicesAndKerningAreSdlTtfs) {
    for (int c = 1; c <= 0xFF; ++c) {
        // TTF_GlyphIsProvided returns the glyph's index in the font, 0 when there is none, not a
        // plain yes or no, so it can check char_index.
        EXPECT_EQ(ours_->char_index(static_cast<unsigned char>(c)),
                  static_cast<FT_UInt>(TTF_GlyphIsProvided(real_, static_cast<Uint16>(c))))
            << "character " << c;
    }
    const std::string characters = " (),0123456789AEHIMOPRSVWTjfoy";
    int kerned_pairs = 0;
    for (const char first : characters) {
        for (const char second : characters) {
            const int a = TTF_GlyphIsProvided(real_, static_cast<Uint8>(first));
            const int b = TTF_GlyphIsProvided(real_, static_cast<Uint8>(second));
            // Kerning goes by glyph index, not by character, and depends on the order, so the
            // loops cover 30 * 30 = 900 ordered pairs, AV as well as VA.
            const int real = TTF_GetFontKerningSize(real_, a, b);
            EXPECT_EQ(ours_->kerning_size(static_cast<FT_UInt>(a), static_cast<FT_UInt>(b)), real)
                << "pair '" << first << second << "'";
            // Two zeros also compare equal, so a font without kerning would pass the loop and show
            // nothing; this count lets the check after it catch that.
            kerned_pairs += real != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(kerned_pairs, 0) << "the comparison needs the font's kerning pairs among these";
}

TEST_F(SolidTextTest, SizesAndSolidPixelsAreSdlTtfs) {
    const char* const texts[] = {
        // residue_diagram's labels
        " ISOMORPHISME", "0", "(0,0)", "(1  1)", "(2  2)", "(3  0)", "(0  1)", "(1  2)", "(2  0)",
        "(3  1)", "(0  2)", "(1  0)", "(2  1)", "(3  2)", "1", "2", "3", "4", "5", "6", "7", "8",
        "9", "10", "11",
        // a first glyph reaching left of the origin, kerning pairs, a blank alone
        "j", "_jjj_", "AVAWAy To", "f(j)", " ", "Hello, World!"};
    for (const char* text : texts) {
        SCOPED_TRACE(testing::Message() << "text \"" << text << "\"");
        int real_w = 0;
        int real_h = 0;
        ASSERT_EQ(TTF_SizeText(real_, text, &real_w, &real_h), 0);
        int our_w = 0;
        int our_h = 0;
        std::string error;
        ASSERT_TRUE(ours_->size(text, our_w, our_h, error)) << error;
        EXPECT_EQ(our_w, real_w);
        EXPECT_EQ(our_h, real_h);

        const SDL_Color black = {0, 0, 0, 0};
        SDL_Surface* real = TTF_RenderText_Solid(real_, text, black);
        ASSERT_NE(real, nullptr) << TTF_GetError();
        SolidText ours;
        ASSERT_TRUE(ours_->render(text, ours, error)) << error;
        // Fatal, because the loops below walk the real surface's size but index our buffer with
        // our pitch: with unequal sizes they would compare unrelated pixels.
        ASSERT_EQ(ours.width, real->w);
        ASSERT_EQ(ours.height, real->h);
        ASSERT_EQ(ours.pitch, real->pitch);
        int differing = 0;
        std::string first;
        for (int y = 0; y < real->h; ++y) {
            // Runs to the pitch, not the width, so the padding that ends a row is compared too: 3
            // bytes for a text 13 pixels wide in rows of 16. TTF_RenderText_Solid in ttf_web.cpp
            // copies the whole buffer at once, padding included.
            for (int x = 0; x < real->pitch; ++x) {
                const int expected = static_cast<const Uint8*>(real->pixels)[y * real->pitch + x];
                const int actual = ours.pixels.at(static_cast<std::size_t>(y) *
                                                      static_cast<std::size_t>(ours.pitch) +
                                                  static_cast<std::size_t>(x));
                // The increment runs only for a differing pixel and yields the old count, so only
                // the first position is recorded while the counting goes on.
                if (actual != expected && differing++ == 0) {
                    std::ostringstream where;
                    where << "(" << x << ", " << y << "): " << actual << ", expected " << expected;
                    first = where.str();
                }
            }
        }
        EXPECT_EQ(differing, 0) << "first difference at " << first;
        SDL_FreeSurface(real);
    }
}

TEST_F(SolidTextTest, AnEmptyTextHasZeroWidthAndNoRendering) {
    // Starting from -1 shows that size writes both values even for an empty text, where the
    // expected width is 0.
    int width = -1;
    int height = -1;
    std::string error;
    ASSERT_TRUE(ours_->size("", width, height, error));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, TTF_FontHeight(real_));
    const SDL_Color black = {0, 0, 0, 0};
    EXPECT_EQ(TTF_RenderText_Solid(real_, "", black), nullptr);
    SolidText ours;
    EXPECT_FALSE(ours_->render("", ours, error));
    EXPECT_EQ(error, "Text has zero width");
}

}  // namespace
