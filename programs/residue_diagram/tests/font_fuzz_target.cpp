// One font, given as bytes, through what residue_diagram does with times.ttf: the look at the
// file, its table checksums among it, SDL_ttf's open, the check of every label and, for each label
// the check lets through, the solid rendering, and the check of the labels where the page puts
// them. SDL_ttf and FreeType are not built with the sanitizers, so besides what the sanitizers see,
// each rendering is held to the layout the check measured: the surface has the promised size, and
// no pixel is inked outside the promised glyph boxes. A difference aborts.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "raster/surface.h"
#include "residue_diagram/diagram.h"
#include "residue_diagram/font_check.h"
#include "residue_diagram/font_file.h"

using namespace residue_diagram;

namespace {

[[noreturn]] void broken_promise(const std::string& text, const std::string& what) {
    std::fprintf(stderr, "font fuzz: \"%s\": %s\n", text.c_str(), what.c_str());
    std::abort();
}

bool inside_a_box(const LabelLayout& layout, int x, int y) {
    for (const GlyphBox& box : layout.glyphs) {
        if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
            return true;
        }
    }
    return false;
}

void render_as_checked(TTF_Font* font, const std::string& text) {
    LabelLayout layout;
    if (!label_rendering_problem(font, text.c_str()).empty() ||
        !label_layout(font, text.c_str(), layout).empty()) {
        return;  // the program stops here with the font message
    }
    const SDL_Color black = {0, 0, 0, 0};
    SDL_Surface* surface = TTF_RenderText_Solid(font, text.c_str(), black);
    if (surface == nullptr) {
        return;  // the program stops with the font message
    }
    if (surface->w != layout.width || surface->h != layout.height) {
        broken_promise(text, "rendered " + std::to_string(surface->w) + " by " +
                                 std::to_string(surface->h) + ", measured " +
                                 std::to_string(layout.width) + " by " +
                                 std::to_string(layout.height));
    }
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixels[y * surface->pitch + x] != surface->format->colorkey &&
                !inside_a_box(layout, x, y)) {
                broken_promise(text, "ink at (" + std::to_string(x) + ", " + std::to_string(y) +
                                         ") outside every glyph box");
            }
        }
    }
    // Whatever it finds ends the program cleanly; it must only not read outside the surface.
    static_cast<void>(rendered_label_problem(font, text.c_str(), surface));
    SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = TTF_Init() == 0;
    static const std::vector<std::string> texts = diagram_label_texts();
    if (!started || !font_extent_problem(data, size).empty()) {
        return 0;
    }
    // The program stops at a damaged table too; almost every input the fuzzer makes has one, so
    // the checks after it, which must hold for a font with sound checksums and anything in its
    // tables, are run whatever the checksums say.
    static_cast<void>(font_bytes_problem(data, size));
    SDL_RWops* bytes = SDL_RWFromConstMem(data, static_cast<int>(size));
    TTF_Font* font = TTF_OpenFontRW(bytes, 1, FONT_SIZE);
    if (font == nullptr) {
        return 0;
    }
    for (const std::string& text : texts) {
        render_as_checked(font, text);
    }
    // As the program does: every label measured, then rendered and looked at where it goes.
    static const std::vector<PageLabel> labels = diagram_labels();
    std::vector<RenderedLabel> rendered;
    static_cast<void>(page_problem(font, labels, SCREEN_WIDTH, SCREEN_HEIGHT, rendered));
    TTF_CloseFont(font);
    return 0;
}
