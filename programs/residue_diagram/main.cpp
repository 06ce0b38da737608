// Shows the isomorphism from the residues modulo 12 to the pairs of residues modulo 4 and 3.
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "arrow.h"
#include "diagram.h"
#include "font_check.h"
#include "font_file.h"
#include "raster/surface.h"

namespace {

// Opens the font and makes sure, before the first label reaches the page, that every label of
// the page renders inside its surface and with ink, lies on the page and keeps its ink apart
// from the others'.
void open_label_font() {
    if (TTF_Init() != 0) {
        fail_font(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    const std::string problem = font_file_problem(FONT_FILE);
    if (!problem.empty()) {
        fail_font(problem);
    }
    label_font = TTF_OpenFont(FONT_FILE, FONT_SIZE);
    if (label_font == nullptr) {
        fail_font(std::string("SDL_ttf cannot read it as a font: ") + TTF_GetError());
    }
    for (const std::string& text : diagram_label_texts()) {
        if (const std::string unsafe = label_rendering_problem(label_font, text.c_str());
            !unsafe.empty()) {
            fail_font(unsafe);
        }
    }
    if (const std::string unreadable =
            page_labels_problem(label_font, diagram_labels(), SCREEN_WIDTH, SCREEN_HEIGHT);
        !unreadable.empty()) {
        fail_font(unreadable);
    }
}

void draw_text_label(const char* text, int x, int y) {
    std::snprintf(label_text, sizeof label_text, "%s", text);
    draw_label(x, y);
}

}  // namespace

int main() {
    open_window();
    clear_page();
    open_label_font();

    draw_text_label(TITLE_TEXT, TITLE_X, TITLE_Y);

    draw_text_label(ROW_ZERO_NUMBER_TEXT, NUMBER_X, label_y(0));
    draw_text_label(ROW_ZERO_PAIR_TEXT, PAIR_X, label_y(0));
    draw_arrow(ARROW_START_X, arrow_y(0), ARROW_END_X, arrow_y(0), colour_black);

    int r4 = 0;
    int r3 = 0;
    for (int n = 1; n <= LAST_NUMBER; ++n) {
        step_residues(r4, r3);
        format_number_label(n);
        draw_label(NUMBER_X, label_y(n));
        const int row = pair_row(r4, r3);
        format_pair_label(r4, r3);
        draw_label(PAIR_X, label_y(row));
        draw_arrow(ARROW_START_X, arrow_y(n), ARROW_END_X, arrow_y(row), colour_black);
    }

    present_page();
    wait_key_or_quit();
    TTF_CloseFont(label_font);
    TTF_Quit();
    return 0;
}
