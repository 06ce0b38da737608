#include "residue_diagram/diagram.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <utility>

#include "raster/surface.h"
#include "residue_diagram/arrow.h"
#include "residue_diagram/font_check.h"
#include "residue_diagram/font_file.h"

namespace residue_diagram {

int first_modulus = FIRST_MODULUS;
int second_modulus = SECOND_MODULUS;
TTF_Font* label_font = nullptr;
char label_text[LABEL_TEXT_SIZE] = {};
SDL_Rect label_position = {0, 0, 0, 0};
SDL_Surface* label_surface = nullptr;
std::vector<DrawnLabel> drawn_labels;
std::vector<DrawnArrow> drawn_arrows;

namespace {

constexpr int ROW_PITCH = 20;
constexpr int LABEL_TOP = 40;
constexpr int ARROW_TOP = 50;

// The labels check_page_labels last passed with label_font, and their renderings as they passed:
// a redraw of the same labels with the same font is not checked, nor are its labels rendered,
// again. Forgotten whenever a font is opened or closed.
struct PassedPage {
    TTF_Font* font = nullptr;
    std::vector<PageLabel> labels;
    std::vector<RenderedLabel> rendered;
};
PassedPage passed_page;

bool passed(const std::vector<PageLabel>& labels) {
    return label_font != nullptr && passed_page.font == label_font && passed_page.labels == labels;
}

// The label just rendered into label_surface, placed at label_position, whose ink is ink (an
// empty box, all 0, for a label without ink: placed at the label's corner, 0 by 0).
DrawnLabel placed_label(const InkBox& ink) {
    return {label_text,
            label_position.x,
            label_position.y,
            label_position.x + ink.left,
            label_position.y + ink.top,
            ink.right - ink.left,
            ink.bottom - ink.top};
}

}  // namespace

int last_number() {
    return first_modulus * second_modulus - 1;
}

int label_y(int row) {
    return ROW_PITCH * row + LABEL_TOP;
}

int arrow_y(int row) {
    return ROW_PITCH * row + ARROW_TOP;
}

int pair_row(int r4, int r3) {
    return second_modulus * r4 + r3;
}

void step_residues(int& r4, int& r3) {
    r4 = r4 + 1;
    if (r4 == first_modulus) {
        r4 = 0;
    }
    r3 = r3 + 1;
    if (r3 == second_modulus) {
        r3 = 0;
    }
}

void format_number_label(int n) {
    std::snprintf(label_text, sizeof label_text, "%d", n);
}

void format_pair_label(int r4, int r3) {
    std::snprintf(label_text, sizeof label_text, "(%d  %d)", r4, r3);
}

const char* title_text() {
    return std::gcd(first_modulus, second_modulus) == 1 ? TITLE_TEXT : SHARED_FACTOR_TITLE_TEXT;
}

std::vector<PageLabel> diagram_labels() {
    std::vector<PageLabel> labels{{title_text(), TITLE_X, TITLE_Y},
                                  {ROW_ZERO_NUMBER_TEXT, NUMBER_X, label_y(0)},
                                  {ROW_ZERO_PAIR_TEXT, PAIR_X, label_y(0)}};
    int r4 = 0;
    int r3 = 0;
    // A row's pair is labelled once, by the first n that reaches it: with moduli that share a
    // factor later numbers reach the same pairs again, row 0's "(0,0)" among them.
    bool labelled[MAX_ROWS] = {true};
    for (int n = 1; n <= last_number(); ++n) {
        step_residues(r4, r3);
        format_number_label(n);
        labels.push_back({label_text, NUMBER_X, label_y(n)});
        const int row = pair_row(r4, r3);
        if (!labelled[row]) {
            labelled[row] = true;
            format_pair_label(r4, r3);
            labels.push_back({label_text, PAIR_X, label_y(row)});
        }
    }
    return labels;
}

std::vector<std::string> diagram_label_texts() {
    std::vector<std::string> texts;
    for (const PageLabel& label : diagram_labels()) {
        texts.push_back(label.text);
    }
    return texts;
}

// One line: what is wrong with the font, the folder it was looked for in (the working folder,
// as the name is relative), and where the program finds its font.
void fail_font(const std::string& reason) {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    std::fprintf(stderr,
                 "residue_diagram: cannot open the font %s: %s (looked for it in %s; start the "
                 "program in the folder that holds %s, its build folder, or with bash "
                 "scripts/run.sh residue_diagram)\n",
                 FONT_FILE, reason.c_str(), error ? "the working folder" : folder.c_str(),
                 FONT_FILE);
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
    std::exit(1);
}

namespace {

// Puts label_surface, whose ink is ink, on screen with its top-left corner at (x, y), as blitting
// it whole would: each of its 8-bit pixels but the colour key in its palette colour, the page left
// as it is under the others and nothing stored outside the page. TTF_RenderText_Solid keys
// palette index 0, the background (the browser's SDL keeps no colour key in the pixel format to
// read it from). A label is mostly background: only the box of its ink is looked at.
void place_label(int x, int y, const InkBox& ink) {
    label_position.x = static_cast<Sint16>(x);
    label_position.y = static_cast<Sint16>(y);
    const SDL_Surface* label = label_surface;
    constexpr Uint8 key = 0;
    const SDL_Color* palette = label->format->palette->colors;
    int mapped_index = -1;
    Uint32 mapped = 0;
    const int top = std::max(ink.top, -y);
    const int bottom = std::min(ink.bottom, SCREEN_HEIGHT - y);
    const int left = std::max(ink.left, -x);
    const int right = std::min(ink.right, SCREEN_WIDTH - x);
    for (int row = top; row < bottom; ++row) {
        const Uint8* pixels = static_cast<const Uint8*>(label->pixels) +
                              static_cast<std::ptrdiff_t>(row) * label->pitch;
        for (int column = left; column < right; ++column) {
            const Uint8 index = pixels[column];
            if (index != key) {
                if (index != mapped_index) {
                    mapped_index = index;
                    mapped = SDL_MapRGB(screen->format, palette[index].r, palette[index].g,
                                        palette[index].b);
                }
                put_pixel(x + column, y + row, mapped);
            }
        }
    }
    drawn_labels.push_back(placed_label(ink));
}

}  // namespace

void draw_label(int x, int y) {
    const SDL_Color black = {0, 0, 0, 0};
    label_surface = TTF_RenderText_Solid(label_font, label_text, black);
    if (label_surface == nullptr) {
        fail_font(std::string("SDL_ttf cannot render \"") + label_text + "\": " + TTF_GetError());
    }
    if (const std::string problem = rendered_label_problem(label_font, label_text, label_surface);
        !problem.empty()) {
        fail_font(problem);
    }
    place_label(x, y, ink_box(label_surface));
    SDL_FreeSurface(label_surface);
    label_surface = nullptr;
}

void close_label_font() {
    passed_page = PassedPage{};
    if (label_font != nullptr) {
        TTF_CloseFont(label_font);
        label_font = nullptr;
    }
}

void open_label_font() {
    if (TTF_Init() != 0) {
        fail_font(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    passed_page = PassedPage{};
    const std::string problem = font_file_problem(FONT_FILE);
    if (!problem.empty()) {
        fail_font(problem);
    }
    label_font = TTF_OpenFont(FONT_FILE, FONT_SIZE);
    if (label_font == nullptr) {
        fail_font(std::string("SDL_ttf cannot read it as a font: ") + TTF_GetError());
    }
    check_page_labels();
}

void check_page_labels() {
    std::vector<PageLabel> labels = diagram_labels();
    if (passed(labels)) {
        return;
    }
    passed_page = PassedPage{};
    std::vector<RenderedLabel> rendered;
    if (const std::string problem =
            page_problem(label_font, labels, SCREEN_WIDTH, SCREEN_HEIGHT, rendered);
        !problem.empty()) {
        fail_font(problem);
    }
    passed_page = PassedPage{label_font, std::move(labels), std::move(rendered)};
}

namespace {

void draw_text_label(const char* text, int x, int y) {
    std::snprintf(label_text, sizeof label_text, "%s", text);
    draw_label(x, y);
}

void draw_number_arrow(int n, int r4, int r3, int row) {
    drawn_arrows.push_back({n, r4, r3, row, ARROW_START_X, arrow_y(n), ARROW_END_X, arrow_y(row)});
    draw_arrow(ARROW_START_X, arrow_y(n), ARROW_END_X, arrow_y(row), colour_black);
}

}  // namespace

void draw_diagram() {
    drawn_labels.clear();
    drawn_arrows.clear();
    // The labels as diagram_labels places them, which the font check has passed, then the arrows:
    // the renderings the check passed, or rendered again for labels it has not seen.
    const std::vector<PageLabel> labels = diagram_labels();
    const bool rendered = passed(labels);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (rendered) {
            std::snprintf(label_text, sizeof label_text, "%s", labels[i].text.c_str());
            label_surface = passed_page.rendered[i].surface.get();
            place_label(labels[i].x, labels[i].y, passed_page.rendered[i].ink);
            label_surface = nullptr;
        } else {
            draw_text_label(labels[i].text.c_str(), labels[i].x, labels[i].y);
        }
    }
    // Row 0's arrow, with its fixed pair (0, 0), before the counters start.
    draw_number_arrow(0, 0, 0, 0);
    int r4 = 0;
    int r3 = 0;
    for (int n = 1; n <= last_number(); ++n) {
        step_residues(r4, r3);
        draw_number_arrow(n, r4, r3, pair_row(r4, r3));
    }
}

void run_residue_diagram() {
    open_window();
    clear_page();
    open_label_font();
    draw_diagram();
    present_page();
    wait_key_or_quit();
    close_label_font();
    TTF_Quit();
}

}  // namespace residue_diagram
