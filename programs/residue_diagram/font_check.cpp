#include "residue_diagram/font_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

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

std::string label_rendering_problem(TTF_Font* font, const char* text) {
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
    LabelLayout layout;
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
    for (const GlyphBox& box : layout.glyphs) {
        const std::string where = "the glyph " + quoted(box.character) + " of \"" + text + "\"";
        if (box.character != BLANK && (box.width <= 0 || box.height <= 0)) {
            return where + " has no ink";
        }
        if (box.width < 0 || box.height < 0 || box.x < 0 || box.y < 0 ||
            box.x + box.width > layout.width || box.y + box.height > layout.height) {
            return where + " lies outside the " + std::to_string(layout.width) + " by " +
                   std::to_string(layout.height) + " pixels it is rendered into";
        }
    }
    return "";
}

std::string rendered_label_problem(TTF_Font* font, const char* text, const SDL_Surface* rendered) {
    LabelLayout layout;
    if (std::string problem = label_layout(font, text, layout); !problem.empty()) {
        return problem;
    }
    if (rendered->w != layout.width || rendered->h != layout.height) {
        return sized(text, "was rendered", rendered->w, rendered->h) + ", not " +
               std::to_string(layout.width) + " by " + std::to_string(layout.height);
    }
    const auto* pixels = static_cast<const Uint8*>(rendered->pixels);
    // The solid renderer's background is palette index 0, the surface's colour key.
    constexpr Uint8 background = 0;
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
                inked = pixels[y * rendered->pitch + x] != background;
            }
        }
        if (!inked) {
            return "the glyph " + quoted(box.character) + " of \"" + text + "\" was rendered blank";
        }
    }
    return "";
}

std::string page_labels_problem(TTF_Font* font, const std::vector<PageLabel>& labels,
                                int page_width, int page_height) {
    // For each page pixel, 1 + the index of the label whose ink covers it, or 0: two bytes a
    // pixel (a page of labels holds far fewer than 65535), as the web page's explorer runs this
    // check at every change of its numbers.
    using Owner = std::uint16_t;
    if (labels.size() >= std::numeric_limits<Owner>::max()) {
        return "a page of " + std::to_string(labels.size()) + " labels is more than can be checked";
    }
    std::vector<Owner> inked_by(
        static_cast<std::size_t>(page_width) * static_cast<std::size_t>(page_height), 0);
    const SDL_Color black = {0, 0, 0, 0};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const PageLabel& label = labels[i];
        SDL_Surface* rendered = TTF_RenderText_Solid(font, label.text.c_str(), black);
        if (rendered == nullptr) {
            return "SDL_ttf cannot render \"" + label.text + "\": " + TTF_GetError();
        }
        std::string problem = rendered_label_problem(font, label.text.c_str(), rendered);
        const auto* pixels = static_cast<const Uint8*>(rendered->pixels);
        // The solid renderer's background is palette index 0, the surface's colour key.
        constexpr Uint8 background = 0;
        for (int y = 0; y < rendered->h && problem.empty(); ++y) {
            for (int x = 0; x < rendered->w && problem.empty(); ++x) {
                if (pixels[y * rendered->pitch + x] == background) {
                    continue;
                }
                const int page_x = label.x + x;
                const int page_y = label.y + y;
                // Only ink counts: a surface may reach past its last glyph's ink, by that
                // glyph's advance, and past the page with it.
                if (page_x < 0 || page_y < 0 || page_x >= page_width || page_y >= page_height) {
                    problem = placed(label) +
                              " would not lie wholly on the page: its ink reaches " +
                              point(page_x, page_y) + " and the page is " +
                              std::to_string(page_width) + " by " + std::to_string(page_height);
                    break;
                }
                Owner& owner = inked_by[static_cast<std::size_t>(page_y) *
                                            static_cast<std::size_t>(page_width) +
                                        static_cast<std::size_t>(page_x)];
                if (owner != 0) {
                    problem = "the ink of " + placed(labels[owner - 1]) + " and of " +
                              placed(label) + " would share the pixel " + point(page_x, page_y);
                }
                owner = static_cast<Owner>(i + 1);
            }
        }
        SDL_FreeSurface(rendered);
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

}  // namespace residue_diagram
