#include "residue_diagram/font_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace residue_diagram {

namespace {

constexpr char BLANK = ' ';

struct Metrics {
    int minx;
    int maxx;
    int miny;
    int maxy;
    int advance;
};

std::string quoted(char c) {
    return std::string{'\'', c, '\''};
}

std::string character_name(char c) {
    return c == BLANK ? std::string("the blank") : quoted(c);
}

std::string point(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

std::string placed(const PageLabel& label) {
    std::string text = "\"";
    text += label.text;
    text += "\" at ";
    text += point(label.x, label.y);
    return text;
}

// "\"text\" WHAT W by H pixels", built piece by piece (GCC 12 misreads a literal + string).
std::string sized(const char* text, const char* what, int width, int height) {
    std::string message = "\"";
    message += text;
    message += "\" ";
    message += what;
    message += ' ';
    message += std::to_string(width);
    message += " by ";
    message += std::to_string(height);
    message += " pixels";
    return message;
}

}  // namespace

std::string label_layout(TTF_Font* font, const char* text, LabelLayout& layout) {
    layout = LabelLayout{};
    const std::size_t length = std::strlen(text);
    if (length == 0) {
        return "an empty label has no surface";
    }
    const bool kerned = TTF_GetFontKerning(font) != 0;
    const int ascent = TTF_FontAscent(font);
    // The bounds TTF_SizeText grows glyph by glyph: from 0, the least pen + minx and the greatest
    // pen + max(maxx, advance); its width is their difference.
    int least = 0;
    int greatest = 0;
    int pen = 0;
    int advance = 0;
    int previous_index = 0;
    std::string prefix;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        Metrics m{};
        if (TTF_GlyphMetrics(font, static_cast<Uint8>(c), &m.minx, &m.maxx, &m.miny, &m.maxy,
                             &m.advance) != 0) {
            return "the glyph " + quoted(c) + " cannot be loaded: " + TTF_GetError();
        }
        pen += advance;
        // As the renderer does: no kerning next to a character the font lacks (index 0).
        const int index = TTF_GlyphIsProvided(font, static_cast<Uint8>(c));
        if (kerned && previous_index != 0 && index != 0) {
            pen += TTF_GetFontKerningSize(font, previous_index, index);
        }
        previous_index = index;
        advance = m.advance;
        least = std::min(least, pen + m.minx);
        greatest = std::max(greatest, pen + std::max(m.maxx, m.advance));

        prefix += c;
        int width = 0;
        int height = 0;
        if (TTF_SizeText(font, prefix.c_str(), &width, &height) != 0) {
            return "SDL_ttf cannot measure \"" + prefix + "\": " + TTF_GetError();
        }
        if (width != greatest - least) {
            return "the width of \"" + prefix + "\" is not what its glyphs and kerning give";
        }
        layout.width = width;
        layout.height = height;
        layout.glyphs.push_back(
            {c, pen + m.minx, ascent - m.maxy, m.maxx - m.minx, m.maxy - m.miny});
    }
    // The renderer moves the whole line right when the first glyph reaches left of its pen.
    const int first_minx = layout.glyphs.front().x;
    const int shift = first_minx < 0 ? -first_minx : 0;
    for (GlyphBox& box : layout.glyphs) {
        box.x += shift;
    }
    return "";
}

namespace {

// label_rendering_problem, with the layout it measured given back.
std::string rendering_problem(TTF_Font* font, const char* text, LabelLayout& layout) {
    for (const char* c = text; *c != '\0'; ++c) {
        if (TTF_GlyphIsProvided(font, static_cast<Uint8>(*c)) == 0) {
            return "it has no glyph for " + character_name(*c) + " of \"" + text +
                   "\", which would be drawn as a box";
        }
    }
    const int font_height = TTF_FontHeight(font);
    if (font_height <= 0) {
        return "its text height is " + std::to_string(font_height) + " pixels";
    }
    if (std::string problem = label_layout(font, text, layout); !problem.empty()) {
        return problem;
    }
    if (layout.width <= 0) {
        return sized(text, "would be rendered", layout.width, layout.height) +
               ", a surface with no width";
    }
    if (layout.height != font_height) {
        return sized(text, "would be rendered", layout.width, layout.height) +
               ", not as high as the font's text height of " + std::to_string(font_height);
    }
    const auto where = [text](const GlyphBox& box) {
        return "the glyph " + quoted(box.character) + " of \"" + text + "\"";
    };
    for (const GlyphBox& box : layout.glyphs) {
        if (box.character != BLANK && (box.width <= 0 || box.height <= 0)) {
            return where(box) + " has no ink";
        }
        if (box.width < 0 || box.height < 0 || box.x < 0 || box.y < 0 ||
            box.x + box.width > layout.width || box.y + box.height > layout.height) {
            return where(box) + " lies outside the " + std::to_string(layout.width) + " by " +
                   std::to_string(layout.height) + " pixels it is rendered into";
        }
    }
    return "";
}

// The solid renderer's background is palette index 0, the surface's colour key.
constexpr Uint8 BACKGROUND = 0;

// rendered_label_problem against a layout already measured.
std::string rendered_problem(const LabelLayout& layout, const char* text,
                             const SDL_Surface* rendered) {
    if (rendered->w != layout.width || rendered->h != layout.height) {
        return sized(text, "was rendered", rendered->w, rendered->h) + ", not " +
               std::to_string(layout.width) + " by " + std::to_string(layout.height);
    }
    const auto* pixels = static_cast<const Uint8*>(rendered->pixels);
    for (const GlyphBox& box : layout.glyphs) {
        if (box.character == BLANK) {
            continue;
        }
        // Only the part of the box inside the surface is looked at, whatever the font.
        const int right = std::min(box.x + box.width, rendered->w);
        const int bottom = std::min(box.y + box.height, rendered->h);
        bool inked = false;
        for (int y = std::max(box.y, 0); y < bottom && !inked; ++y) {
            for (int x = std::max(box.x, 0); x < right && !inked; ++x) {
                inked = pixels[y * rendered->pitch + x] != BACKGROUND;
            }
        }
        if (!inked) {
            return "the glyph " + quoted(box.character) + " of \"" + text + "\" was rendered blank";
        }
    }
    return "";
}

// A label's rendering where the page puts it, and the box its ink covers there: [left, right)
// by [top, bottom), empty when it has no ink.
struct PlacedInk {
    const SDL_Surface* surface;
    int x;
    int y;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool inked(int page_x, int page_y) const {
        return static_cast<const Uint8*>(
                   surface->pixels)[(page_y - y) * surface->pitch + (page_x - x)] != BACKGROUND;
    }
};

// The first and one past the last inked column of a row of width pixels, or (width, width).
std::pair<int, int> row_ink(const Uint8* row, int width) {
    // Eight pixels at a time while they are all background, then pixel by pixel.
    int first = 0;
    std::uint64_t word = 0;
    while (first + 8 <= width && (std::memcpy(&word, row + first, sizeof word), word == 0)) {
        first += 8;
    }
    while (first < width && row[first] == BACKGROUND) {
        ++first;
    }
    if (first == width) {
        return {width, width};
    }
    int end = width;
    while (end - 8 > first && (std::memcpy(&word, row + end - 8, sizeof word), word == 0)) {
        end -= 8;
    }
    while (row[end - 1] == BACKGROUND) {
        --end;
    }
    return {first, end};
}

}  // namespace

InkBox ink_box(const SDL_Surface* rendered) {
    InkBox box;
    int left = rendered->w;
    int right = 0;
    int top = -1;
    int bottom = 0;
    const auto* pixels = static_cast<const Uint8*>(rendered->pixels);
    for (int row = 0; row < rendered->h; ++row) {
        const auto [first, end] =
            row_ink(pixels + static_cast<std::ptrdiff_t>(row) * rendered->pitch, rendered->w);
        if (first < end) {
            left = std::min(left, first);
            right = std::max(right, end);
            top = top < 0 ? row : top;
            bottom = row + 1;
        }
    }
    if (top >= 0) {
        box = {left, top, right, bottom};
    }
    return box;
}

namespace {

PlacedInk placed_ink(const RenderedLabel& rendered, int x, int y) {
    PlacedInk ink{rendered.surface.get(), x, y};
    if (rendered.ink.right > rendered.ink.left) {
        ink.left = x + rendered.ink.left;
        ink.right = x + rendered.ink.right;
        ink.top = y + rendered.ink.top;
        ink.bottom = y + rendered.ink.bottom;
    }
    return ink;
}

// A pixel of a label's rendering found against it, by its place in reading order.
struct Finding {
    int order = std::numeric_limits<int>::max();
    int page_x = 0;
    int page_y = 0;
    std::size_t other = 0;  // the label it shares the pixel with
};

// The first inked pixel of ink, in reading order, that lies off a page of page_width by
// page_height pixels.
Finding off_the_page(const PlacedInk& ink, int page_width, int page_height) {
    Finding found;
    if (ink.left >= 0 && ink.top >= 0 && ink.right <= page_width && ink.bottom <= page_height) {
        return found;
    }
    for (int page_y = ink.top; page_y < ink.bottom; ++page_y) {
        for (int page_x = ink.left; page_x < ink.right; ++page_x) {
            const bool off =
                page_x < 0 || page_y < 0 || page_x >= page_width || page_y >= page_height;
            if (off && ink.inked(page_x, page_y)) {
                return {(page_y - ink.y) * ink.surface->w + (page_x - ink.x), page_x, page_y, 0};
            }
        }
    }
    return found;
}

// The first inked pixel of ink, in reading order, that the ink of an earlier label covers too,
// with the last such label; the boxes are compared first and only where they meet are pixels.
Finding shared_pixel(const std::vector<PlacedInk>& earlier, const PlacedInk& ink) {
    Finding found;
    for (std::size_t other = earlier.size(); other-- > 0;) {
        const PlacedInk& them = earlier[other];
        const int left = std::max(ink.left, them.left);
        const int right = std::min(ink.right, them.right);
        const int top = std::max(ink.top, them.top);
        const int bottom = std::min(ink.bottom, them.bottom);
        bool first_of_them = true;
        for (int page_y = top; page_y < bottom && first_of_them; ++page_y) {
            for (int page_x = left; page_x < right; ++page_x) {
                if (ink.inked(page_x, page_y) && them.inked(page_x, page_y)) {
                    const int order = (page_y - ink.y) * ink.surface->w + (page_x - ink.x);
                    // Labels are looked at from the last earlier one back: at the same pixel
                    // the later one is kept.
                    if (order < found.order) {
                        found = {order, page_x, page_y, other};
                    }
                    first_of_them = false;
                    break;
                }
            }
        }
    }
    return found;
}

// page_labels_problem with each label's layout given, layouts[i] that of labels[i], and the
// renderings given back; a label of the same text as an earlier one shares its rendering.
std::string placed_labels_problem(TTF_Font* font, const std::vector<PageLabel>& labels,
                                  const std::vector<const LabelLayout*>& layouts, int page_width,
                                  int page_height, std::vector<RenderedLabel>& rendered) {
    // The pairwise look at the labels' ink is meant for a page of labels, not for any number.
    constexpr std::size_t MOST_LABELS = std::numeric_limits<std::uint16_t>::max();
    if (labels.size() >= MOST_LABELS) {
        return "a page of " + std::to_string(labels.size()) + " labels is more than can be checked";
    }
    rendered.clear();
    std::vector<PlacedInk> inks;
    const SDL_Color black = {0, 0, 0, 0};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PageLabel& label = labels[i];
        std::size_t same = 0;
        while (same < i && labels[same].text != label.text) {
            ++same;
        }
        if (same < i) {
            rendered.push_back(rendered[same]);
        } else {
            SDL_Surface* surface = TTF_RenderText_Solid(font, label.text.c_str(), black);
            if (surface == nullptr) {
                return "SDL_ttf cannot render \"" + label.text + "\": " + TTF_GetError();
            }
            rendered.push_back({std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface), {}});
            if (std::string problem = rendered_problem(*layouts[i], label.text.c_str(), surface);
                !problem.empty()) {
                return problem;
            }
            rendered.back().ink = ink_box(surface);
        }
        // Only ink counts: a surface may reach past its last glyph's ink, by that glyph's
        // advance, and past the page with it.
        const PlacedInk ink = placed_ink(rendered.back(), label.x, label.y);
        const Finding off = off_the_page(ink, page_width, page_height);
        const Finding shared = shared_pixel(inks, ink);
        if (off.order < shared.order) {
            return placed(label) + " would not lie wholly on the page: its ink reaches " +
                   point(off.page_x, off.page_y) + " and the page is " +
                   std::to_string(page_width) + " by " + std::to_string(page_height);
        }
        if (shared.order != std::numeric_limits<int>::max()) {
            return "the ink of " + placed(labels[shared.other]) + " and of " + placed(label) +
                   " would share the pixel " + point(shared.page_x, shared.page_y);
        }
        inks.push_back(ink);
    }
    return "";
}

}  // namespace

std::string label_rendering_problem(TTF_Font* font, const char* text) {
    LabelLayout layout;
    return rendering_problem(font, text, layout);
}

std::string rendered_label_problem(TTF_Font* font, const char* text, const SDL_Surface* rendered) {
    LabelLayout layout;
    if (std::string problem = label_layout(font, text, layout); !problem.empty()) {
        return problem;
    }
    return rendered_problem(layout, text, rendered);
}

std::string page_labels_problem(TTF_Font* font, const std::vector<PageLabel>& labels,
                                int page_width, int page_height) {
    std::vector<LabelLayout> layouts(labels.size());
    std::vector<const LabelLayout*> of_label;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (std::string problem = label_layout(font, labels[i].text.c_str(), layouts[i]);
            !problem.empty()) {
            return problem;
        }
        of_label.push_back(&layouts[i]);
    }
    std::vector<RenderedLabel> rendered;
    return placed_labels_problem(font, labels, of_label, page_width, page_height, rendered);
}

namespace {

// SDL_ttf loads a glyph from the font once for its metrics, which every measure below asks for
// first, and once more for its bitmap when a label is rendered. Rendering each character of the
// page alone asks for both at once, so that each glyph is loaded once and the measures and
// renderings below find it in the font's cache. A character the font lacks is left for the
// layout to name, and a glyph that fails to load or render fails below as it would have.
void load_glyphs(TTF_Font* font, const std::vector<PageLabel>& labels) {
    const SDL_Color black = {0, 0, 0, 0};
    std::array<bool, 256> loaded{};
    for (const PageLabel& label : labels) {
        for (const char c : label.text) {
            const auto character = static_cast<Uint8>(c);
            if (loaded[character] || TTF_GlyphIsProvided(font, character) == 0) {
                continue;
            }
            loaded[character] = true;
            SDL_FreeSurface(TTF_RenderGlyph_Solid(font, character, black));
        }
    }
}

}  // namespace

std::string page_problem(TTF_Font* font, const std::vector<PageLabel>& labels, int page_width,
                         int page_height, std::vector<RenderedLabel>& rendered) {
    load_glyphs(font, labels);
    // Each distinct text laid out once: the labels of a page seldom share one.
    std::vector<LabelLayout> layouts;
    layouts.reserve(labels.size());
    std::vector<const LabelLayout*> of_label;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::size_t same = 0;
        while (same < i && labels[same].text != labels[i].text) {
            ++same;
        }
        if (same < i) {
            of_label.push_back(of_label[same]);
            continue;
        }
        layouts.emplace_back();
        if (std::string problem = rendering_problem(font, labels[i].text.c_str(), layouts.back());
            !problem.empty()) {
            return problem;
        }
        of_label.push_back(&layouts.back());
    }
    return placed_labels_problem(font, labels, of_label, page_width, page_height, rendered);
}

}  // namespace residue_diagram
