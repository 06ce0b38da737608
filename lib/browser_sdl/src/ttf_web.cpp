// SDL_ttf for the browser, over FreeType: the browser's own TTF functions ignore the font file and
// draw with the canvas's text, and only estimate the metrics. These open the font file itself and
// measure and render as SDL_ttf 2.0 does (solid_text.h), into surfaces of this layer.
#include <SDL_ttf.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "solid_text.h"
#include "surfaces_web.h"

struct _TTF_Font {
    SolidFont* solid;
};

namespace {

FT_Library library = nullptr;
int init_count = 0;

void set_error(const std::string& reason) {
    SDL_SetError("%s", reason.c_str());
}

// A solid renderer's surface of width by height pixels: index 1 is the colour fg and index 0, the
// background, its opposite and transparent to blits. Null, with SDL's error set, when memory runs
// out.
SDL_Surface* solid_surface(int width, int height, SDL_Color fg) {
    SDL_Surface* surface = create_palette_surface(width, height);
    if (surface == nullptr) {
        SDL_SetError("Out of memory");
        return nullptr;
    }
    SDL_Color* colours = surface->format->palette->colors;
    colours[0].r = static_cast<Uint8>(255 - fg.r);
    colours[0].g = static_cast<Uint8>(255 - fg.g);
    colours[0].b = static_cast<Uint8>(255 - fg.b);
    colours[1].r = fg.r;
    colours[1].g = fg.g;
    colours[1].b = fg.b;
    set_palette_key(surface, 0);
    return surface;
}

}  // namespace

extern "C" {

int TTF_Init(void) {
    if (init_count == 0) {
        const FT_Error code = FT_Init_FreeType(&library);
        if (code != 0) {
            SDL_SetError("Couldn't init FreeType engine (FreeType error %d)", code);
            return -1;
        }
    }
    ++init_count;
    return 0;
}

int TTF_WasInit(void) {
    return init_count;
}

void TTF_Quit(void) {
    if (init_count > 0 && --init_count == 0) {
        FT_Done_FreeType(library);
        library = nullptr;
    }
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    if (init_count == 0) {
        SDL_SetError("Library not initialized");
        return nullptr;
    }
    std::FILE* probe = std::fopen(file, "rb");
    if (probe == nullptr) {
        SDL_SetError("Couldn't open %s", file);
        return nullptr;
    }
    std::fclose(probe);
    std::string error;
    SolidFont* solid = SolidFont::open(library, file, ptsize, error);
    if (solid == nullptr) {
        set_error(error);
        return nullptr;
    }
    return new TTF_Font{solid};
}

void TTF_CloseFont(TTF_Font* font) {
    if (font != nullptr) {
        delete font->solid;
        delete font;
    }
}

int TTF_FontHeight(const TTF_Font* font) {
    return font->solid->height();
}

int TTF_FontAscent(const TTF_Font* font) {
    return font->solid->ascent();
}

int TTF_FontDescent(const TTF_Font* font) {
    return font->solid->descent();
}

int TTF_FontLineSkip(const TTF_Font* font) {
    return font->solid->line_skip();
}

// Kerning is on for every font, as SDL_ttf opens them; a font without kerning pairs gets none.
int TTF_GetFontKerning(const TTF_Font* /*font*/) {
    return 1;
}

int TTF_GlyphIsProvided(const TTF_Font* font, Uint16 ch) {
    return ch <= 0xFF ? static_cast<int>(font->solid->char_index(static_cast<unsigned char>(ch)))
                      : 0;
}

int TTF_GetFontKerningSize(TTF_Font* font, int prev_index, int index) {
    return font->solid->kerning_size(static_cast<FT_UInt>(prev_index), static_cast<FT_UInt>(index));
}

// Only the Latin-1 characters are drawn, as SDL_ttf's text functions take one byte a character.
int TTF_GlyphMetrics(TTF_Font* font, Uint16 ch, int* minx, int* maxx, int* miny, int* maxy,
                     int* advance) {
    std::string error;
    const SolidGlyph* glyph =
        ch <= 0xFF ? font->solid->glyph(static_cast<unsigned char>(ch), error) : nullptr;
    if (glyph == nullptr) {
        set_error(ch <= 0xFF ? error : "Only Latin-1 characters are supported here");
        return -1;
    }
    if (minx != nullptr) {
        *minx = glyph->minx;
    }
    if (maxx != nullptr) {
        *maxx = glyph->maxx;
    }
    if (miny != nullptr) {
        *miny = glyph->miny;
    }
    if (maxy != nullptr) {
        *maxy = glyph->maxy;
    }
    if (advance != nullptr) {
        *advance = glyph->advance;
    }
    return 0;
}

int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h) {
    int width = 0;
    int height = 0;
    std::string error;
    if (!font->solid->size(text, width, height, error)) {
        set_error(error);
        return -1;
    }
    if (w != nullptr) {
        *w = width;
    }
    if (h != nullptr) {
        *h = height;
    }
    return 0;
}

// The text in a solid renderer's surface (solid_surface).
SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    SolidText rendered;
    std::string error;
    if (!font->solid->render(text, rendered, error)) {
        set_error(error);
        return nullptr;
    }
    SDL_Surface* surface = solid_surface(rendered.width, rendered.height, fg);
    if (surface != nullptr) {
        std::memcpy(surface->pixels, rendered.pixels.data(), rendered.pixels.size());
    }
    return surface;
}

// One character's glyph alone, as SDL_ttf renders it: its bitmap in a solid renderer's surface as
// wide as the bitmap's rows are long (pitch pixels, past the glyph's width) and as high as it has
// rows.
SDL_Surface* TTF_RenderGlyph_Solid(TTF_Font* font, Uint16 ch, SDL_Color fg) {
    std::string error;
    const SolidGlyph* glyph =
        ch <= 0xFF ? font->solid->glyph(static_cast<unsigned char>(ch), error) : nullptr;
    if (glyph == nullptr) {
        set_error(ch <= 0xFF ? error : "Only Latin-1 characters are supported here");
        return nullptr;
    }
    SDL_Surface* surface = solid_surface(glyph->pitch, glyph->rows, fg);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int row = 0; row < glyph->rows; ++row) {
        std::memcpy(static_cast<Uint8*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    glyph->bits.data() + static_cast<std::ptrdiff_t>(row) * glyph->pitch,
                    static_cast<std::size_t>(glyph->pitch));
    }
    return surface;
}

}  // extern "C"
