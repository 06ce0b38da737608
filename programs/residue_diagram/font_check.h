// Measures, with SDL_ttf's own metrics and before anything is drawn, whether rendering a label
// with TTF_RenderText_Solid is safe and inks it. The solid renderer copies each glyph's bitmap to
// the place its metrics give, in a surface as wide as TTF_SizeText and as high as
// TTF_FontHeight. It drops the rows of a glyph above or below the surface, which leaves the label
// cut, but not its columns: a glyph left of the surface's start or past its end is written into
// the row before or after, and outside the surface on its first or last row.
//
// The measures are SDL_ttf's public ones: TTF_FontHeight, TTF_FontAscent, TTF_GlyphMetrics, the
// kerning of each pair (TTF_GlyphIsProvided for the glyph indices, TTF_GetFontKerningSize), and
// TTF_SizeText of each prefix of a label, which must agree with the pen positions the others
// give. The widths alone cannot place a glyph: a kerning of one pixel and one that pulls the
// glyph left of the label's start can give the same width ("11" is 19 pixels wide either way).
// Any font whose labels render inside their surfaces with ink passes, whatever else is odd in it.
//
// A label can render safely and still not be read: a character the font lacks is drawn as its
// missing-glyph box, a label may reach past the page, and the ink of two labels may run into each
// other. page_labels_problem looks at the labels where the page puts them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

namespace residue_diagram {

// Where the solid renderer puts one glyph: its box relative to the top-left corner of the
// label's surface, (minx, maxy) of TTF_GlyphMetrics placed at the glyph's pen position.
struct GlyphBox {
    char character;
    int x;
    int y;
    int width;   // maxx - minx
    int height;  // maxy - miny
};

struct LabelLayout {
    int width = 0;   // of the rendered surface: TTF_SizeText's width
    int height = 0;  // of the rendered surface: TTF_SizeText's height, the font's height
    std::vector<GlyphBox> glyphs;
};

// Lays text out as the solid renderer will: each glyph's pen position is the previous one plus
// its advance and the kerning of the pair. Returns "" and fills layout, or why the layout cannot
// be told: a glyph without metrics, a size SDL_ttf cannot give, or a prefix whose width differs
// from the one the layout gives.
std::string label_layout(TTF_Font* font, const char* text, LabelLayout& layout);

// Why rendering text solid with font would write outside its surface or leave a character
// without ink, or "": the font must provide every character of text, the blank included (one it
// lacks is drawn as its missing-glyph box), its height must be above 0, every glyph's box must lie
// inside the surface, and every character but the blank must have a box of some width and height.
std::string label_rendering_problem(TTF_Font* font, const char* text);

// A label as the page draws it: its text, with the top-left corner of its surface at (x, y).
struct PageLabel {
    std::string text;
    int x;
    int y;

    bool operator==(const PageLabel&) const = default;
};

// Why the labels, each of which label_rendering_problem passes, would not all be readable on a
// page of page_width by page_height pixels, or "": each is rendered solid as the page renders it
// and must pass rendered_label_problem, all of its ink must lie on the page, and no page pixel
// may be inked by two labels. The first pixel found against a label is the first of its rendering
// in reading order, and the label named beside it the last earlier one to ink it.
std::string page_labels_problem(TTF_Font* font, const std::vector<PageLabel>& labels,
                                int page_width, int page_height);

// The box of the ink in a rendering that TTF_RenderText_Solid gave back, all of its pixels but the
// background (palette index 0), in the surface's own pixels: columns [left, right) by rows
// [top, bottom); all 0 when it has no ink.
struct InkBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
InkBox ink_box(const SDL_Surface* rendered);

// A label's rendering as TTF_RenderText_Solid gave it back, freed with its last holder (labels of
// the same text share one), and the box of its ink.
struct RenderedLabel {
    std::shared_ptr<SDL_Surface> surface;
    InkBox ink;
};

// Why the labels would not all render safely and be readable on the page, or "": first
// label_rendering_problem of each label in turn, then what page_labels_problem finds. Each
// distinct text is laid out and rendered once; on "", rendered holds each label's rendering, in
// the order of labels, as it passed, ready to be blitted where the label goes.
std::string page_problem(TTF_Font* font, const std::vector<PageLabel>& labels, int page_width,
                         int page_height, std::vector<RenderedLabel>& rendered);

// Why a label that TTF_RenderText_Solid gave back is not the rendering of text the layout
// promised, or "": another size, or a character other than the blank with no ink in its box.
// rendered is the renderer's 8-bit surface, whose background is palette index 0.
std::string rendered_label_problem(TTF_Font* font, const char* text, const SDL_Surface* rendered);

}  // namespace residue_diagram
