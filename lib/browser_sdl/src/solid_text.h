// Text in one font at one point size, measured and rendered one bit per pixel exactly as SDL_ttf
// 2.0 does for a scalable font, over FreeType alone. The browser has no SDL_ttf; this is what
// stands in for it there, so that the labels come out pixel for pixel as in the native build.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <string>
#include <vector>

// One glyph as SDL_ttf caches it: the box in whole pixels from the hinted metrics, the row of its
// top below the font's top (yoffset), the advance, and its one-bit bitmap as one byte per pixel
// (0 or 1), pitch bytes to a row.
struct SolidGlyph {
    bool loaded = false;
    FT_UInt index = 0;
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int yoffset = 0;
    int advance = 0;
    int rows = 0;
    int width = 0;
    int pitch = 0;
    std::vector<unsigned char> bits;
};

// A rendered text: width by height pixels, pitch bytes to a row (the width rounded up to a
// multiple of 4, as SDL lays out an 8-bit surface), each byte 1 for ink and 0 for background.
struct SolidText {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<unsigned char> pixels;
};

class SolidFont {
public:
    // Opens the font file at point size ptsize with the given FreeType library. Fails with a
    // reason in error for a file FreeType cannot read, a font that is not scalable, or a size
    // FreeType refuses.
    static SolidFont* open(FT_Library library, const char* path, int ptsize, std::string& error);
    SolidFont(const SolidFont&) = delete;
    SolidFont& operator=(const SolidFont&) = delete;
    ~SolidFont();

    // The font's metrics in whole pixels, as SDL_ttf rounds them: ascent and descent are the
    // scaled ascender and descender rounded up, height is ascent - descent + 1.
    int height() const { return height_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int line_skip() const { return line_skip_; }

    // The glyph of one character (a Latin-1 byte is its own code point), loaded on first use; null
    // with a reason in error when FreeType cannot load or render it.
    const SolidGlyph* glyph(unsigned char c, std::string& error);

    // The size SDL_ttf reports for the text: the width reaches the furthest right edge of any
    // glyph's box or advance, the height is the font's height. False when a glyph fails.
    bool size(const char* text, int& width, int& height, std::string& error);

    // The font's glyph index of a character, 0 when it has none (TTF_GlyphIsProvided).
    FT_UInt char_index(unsigned char c) const;
    // The kerning between two glyph indices in whole pixels, as FreeType gives it, whether or
    // not the text functions use it (TTF_GetFontKerningSize); 0 for a font without kerning.
    int kerning_size(FT_UInt previous, FT_UInt next) const;

    // Renders the text as SDL_ttf's solid renderer does, into a surface of the size above. False
    // for a text of zero width ("Text has zero width") or when a glyph fails.
    bool render(const char* text, SolidText& out, std::string& error);

private:
    SolidFont() = default;
    // The kerning between two glyphs in whole pixels, 0 when the font has none.
    int kerning(FT_UInt previous, FT_UInt next) const;

    FT_Face face_ = nullptr;
    bool use_kerning_ = false;
    int height_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int line_skip_ = 0;
    std::array<SolidGlyph, 256> glyphs_{};
};
