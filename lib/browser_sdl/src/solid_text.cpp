/*
 * Turns a string into a one-byte-per-pixel image by walking its bytes with a pen position and
 * stamping cached glyph bitmaps. Opening a font fixes its size and whole-pixel metrics, and glyphs
 * are then rasterised on first use and kept in a table indexed by byte. Measuring and rendering
 * make the same pen moves, and rendering measures first to size its surface. Both depend on that
 * shared cache and on the ascent set at opening, which places each glyph vertically.
 */
#include "solid_text.h"

#include <cstddef>
#include <cstring>

namespace {

// FreeType's 26.6 fixed-point values to whole pixels, rounding as SDL_ttf does.
int ceil_pixels(FT_Long value) {
    // Masking with -64 rounds down to a multiple of 64, so adding 63 first rounds up, for
    // negatives too: 65 gives 2 and -65 gives -1.
    return static_cast<int>(((value + 63) & -64) / 64);
}
int floor_pixels(FT_Long value) {
    // The mask comes before the division because dividing alone truncates toward zero: -1 must
    // give -1, not 0.
    return static_cast<int>((value & -64) / 64);
}

std::string freetype_failure(const char* what, FT_Error code) {
    return std::string(what) + " (FreeType error " + std::to_string(code) + ")";
}

}  // namespace

SolidFont* SolidFont::open(FT_Library library, const char* path, int ptsize, std::string& error) {
    FT_Face face = nullptr;
    FT_Error code = FT_New_Face(library, path, 0, &face);
    if (code != 0) {
        error = freetype_failure("Couldn't load font file", code);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        error = "Only scalable fonts are supported";
        return nullptr;
    }
    // Sizes are in 1/64 point. Zero width means the same as the height, and zero resolutions mean
    // 72 dpi, so one point is one pixel.
    code = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(ptsize) * 64, 0, 0);
    if (code != 0) {
        FT_Done_Face(face);
        error = freetype_failure("Couldn't set font size", code);
        return nullptr;
    }
    // The caller owns the returned font and must delete it before closing the FreeType library,
    // since the destructor releases the face.
    auto* font = new SolidFont();
    font->face_ = face;
    const FT_Fixed scale = face->size->metrics.y_scale;
    font->ascent_ = ceil_pixels(FT_MulFix(face->ascender, scale));
    // A descender is normally negative, so rounding up moves it toward the baseline: -200 becomes
    // -3. With an ascent of 12 the height is then 12 + 3 + 1 = 16.
    font->descent_ = ceil_pixels(FT_MulFix(face->descender, scale));
    // The baseline row counts once more.
    font->height_ = font->ascent_ - font->descent_ + 1;
    font->line_skip_ = ceil_pixels(FT_MulFix(face->height, scale));
    font->use_kerning_ = FT_HAS_KERNING(face);
    return font;
}

SolidFont::~SolidFont() {
    FT_Done_Face(face_);
}

int SolidFont::kerning(FT_UInt previous, FT_UInt next) const {
    // Index 0 is both the callers' "no previous glyph" marker and FreeType's missing glyph, so
    // neither is kerned.
    if (!use_kerning_ || previous == 0 || next == 0) {
        return 0;
    }
    return kerning_size(previous, next);
}

FT_UInt SolidFont::char_index(unsigned char c) const {
    return FT_Get_Char_Index(face_, c);
}

int SolidFont::kerning_size(FT_UInt previous, FT_UInt next) const {
    FT_Vector delta = {0, 0};
    FT_Get_Kerning(face_, previous, next, FT_KERNING_DEFAULT, &delta);
    return static_cast<int>(delta.x >> 6);
}

const SolidGlyph* SolidFont::glyph(unsigned char c, std::string& error) {
    // The table never resizes, so a returned pointer stays valid as long as the font does.
    SolidGlyph& cached = glyphs_[c];
    if (cached.loaded) {
        return &cached;
    }
    cached.index = FT_Get_Char_Index(face_, c);
    FT_Error code = FT_Load_Glyph(face_, cached.index, FT_LOAD_DEFAULT);
    if (code != 0) {
        error = freetype_failure("Couldn't load glyph", code);
        return nullptr;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Glyph_Metrics& metrics = slot->metrics;
    // Position and extent are rounded separately, so the box can stop short of the outline:
    // bearing 40 and width 100 give minx 0 and maxx 2, though the true edge is at 140/64.
    cached.minx = floor_pixels(metrics.horiBearingX);
    cached.maxx = cached.minx + ceil_pixels(metrics.width);
    cached.maxy = floor_pixels(metrics.horiBearingY);
    cached.miny = cached.maxy - ceil_pixels(metrics.height);
    // Negative when the glyph rises above the font's ascent; render then skips the rows above the
    // surface.
    cached.yoffset = ascent_ - cached.maxy;
    cached.advance = ceil_pixels(metrics.horiAdvance);

    code = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    if (code != 0) {
        error = freetype_failure("Couldn't render glyph", code);
        return nullptr;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    cached.rows = static_cast<int>(bitmap.rows);
    cached.width = static_cast<int>(bitmap.width);
    // One byte per pixel where FreeType packs eight, so the row holds pitch * 8 pixels.
    const int source_pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    cached.pitch = source_pitch * 8;
    cached.bits.assign(static_cast<std::size_t>(cached.pitch) * bitmap.rows, 0);
    for (int row = 0; row < cached.rows; ++row) {
        const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        unsigned char* to = cached.bits.data() + static_cast<std::ptrdiff_t>(row) * cached.pitch;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int column = 0; column < cached.width; ++column) {
                // The leftmost pixel is the highest bit: column 10 is read from byte 1, shifted
                // right by 5.
                to[column] = static_cast<unsigned char>((from[column / 8] >> (7 - column % 8)) & 1);
            }
        } else {
            // A grey bitmap (an embedded one): any coverage is ink.
            for (int column = 0; column < cached.width; ++column) {
                to[column] = from[column] != 0 ? 1 : 0;
            }
        }
    }
    // Set only after everything succeeded, so a glyph that failed is tried again on the next call.
    cached.loaded = true;
    return &cached;
}

bool SolidFont::size(const char* text, int& width, int& height, std::string& error) {
    int maxx = 0;
    int x = 0;
    FT_UInt previous = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const SolidGlyph* g = glyph(static_cast<unsigned char>(*p), error);
        if (g == nullptr) {
            return false;
        }
        x += kerning(previous, g->index);
        // The renderer moves a first glyph that reaches left of the origin right to start at it,
        // and the width grows by as much.
        if (p == text && g->minx < 0) {
            // With minx -2, maxx 5 and advance 6, the pen starts at 2, the right edge is 8 and the
            // next glyph starts at 8.
            x -= g->minx;
        }
        const int right = x + (g->advance > g->maxx ? g->advance : g->maxx);
        if (right > maxx) {
            maxx = right;
        }
        x += g->advance;
        previous = g->index;
    }
    // SDL_ttf reports the right edge, not the ink's width, and the font's height, not the ink's.
    width = maxx;
    height = height_;
    return true;
}

bool SolidFont::render(const char* text, SolidText& out, std::string& error) {
    int width = 0;
    int height = 0;
    // Also loads every glyph of the text, so a failure here leaves out untouched and the loop
    // below finds them all cached. Empty text measures as width 0 and is refused next.
    if (!size(text, width, height, error)) {
        return false;
    }
    if (width == 0) {
        error = "Text has zero width";
        return false;
    }
    out.width = width;
    out.height = height;
    // Rounds up to a multiple of 4: 10 becomes 12, and 12 stays 12.
    out.pitch = (width + 3) & ~3;
    out.pixels.assign(static_cast<std::size_t>(out.pitch) * static_cast<std::size_t>(height), 0);
    const std::ptrdiff_t surface_bytes = static_cast<std::ptrdiff_t>(out.pixels.size());

    int xstart = 0;
    FT_UInt previous = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const SolidGlyph* g = glyph(static_cast<unsigned char>(*p), error);
        if (g == nullptr) {
            return false;
        }
        // The bitmap can be wider than the box; the box wins.
        int columns = g->width;
        if (columns > g->maxx - g->minx) {
            columns = g->maxx - g->minx;
        }
        // These pen moves must match those in size, or ink would no longer fit the measured width.
        xstart += kerning(previous, g->index);
        // A first glyph reaching left of the origin is moved right to start at it (see size).
        if (p == text && g->minx < 0) {
            xstart -= g->minx;
        }
        for (int row = 0; row < g->rows; ++row) {
            const int y = row + g->yoffset;
            if (y < 0 || y >= out.height) {
                continue;
            }
            // Columns past the right edge run on into the next row, as SDL_ttf's do; only bytes
            // outside the surface are left out.
            const std::ptrdiff_t start =
                static_cast<std::ptrdiff_t>(y) * out.pitch + xstart + g->minx;
            const unsigned char* from =
                g->bits.data() + static_cast<std::ptrdiff_t>(row) * g->pitch;
            for (int column = 0; column < columns; ++column) {
                // With pitch 12, y 0 and a start of 11, column 2 lands at 13, which is column 1 of
                // the next row.
                const std::ptrdiff_t at = start + column;
                if (at >= 0 && at < surface_bytes) {
                    // OR keeps ink already drawn where neighbouring boxes overlap; plain
                    // assignment would erase it with background zeros.
                    out.pixels[static_cast<std::size_t>(at)] |= from[column];
                }
            }
        }
        xstart += g->advance;
        previous = g->index;
    }
    return true;
}
