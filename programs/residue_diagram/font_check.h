// Measures, with SDL_ttf's own metrics and before anything is drawn, whether rendering a label
// with TTF_RenderText_Solid is safe and inks it. The solid renderer copies each glyph's bitmap to
// the place its metrics give, in a surface as wide as TTF_SizeText and as high as
// TTF_FontHeight, without clipping it there: a glyph that lies outside that surface is written
// outside it. Only TTF_FontHeight, TTF_FontAscent, TTF_GlyphMetrics and TTF_SizeText are used, so
// any font whose labels render inside their surfaces with ink passes, whatever else is odd in it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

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

// Lays text out as the solid renderer will, from the metrics of each glyph and the size of each
// prefix of text (whose widths carry the font's kerning). Returns "" and fills layout, or why
// the layout cannot be told from the metrics: a glyph without metrics, a size SDL_ttf cannot
// give, or prefix widths that no pen position explains.
std::string label_layout(TTF_Font* font, const char* text, LabelLayout& layout);

// Why rendering text solid with font would write outside its surface or leave a character
// without ink, or "": the font's height must be above 0, every glyph's box must lie inside the
// surface, and every character but the blank must have a box of some width and height.
std::string label_rendering_problem(TTF_Font* font, const char* text);

// Why a label that TTF_RenderText_Solid gave back is not the rendering of text the layout
// promised, or "": another size, or a character other than the blank with no ink in its box.
// rendered is the renderer's 8-bit surface, whose colour key marks the background.
std::string rendered_label_problem(TTF_Font* font, const char* text, const SDL_Surface* rendered);
