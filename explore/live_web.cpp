// The web page's live explorer: one module that stays alive while the learner changes the
// numbers, and redraws a page of a program's work through it (at first its first page). The page
// checks the numbers with explore_check (the command line's own checks and messages), draws with
// explore_draw, and copies the page from explore_pixels to its canvas: bytes R, G, B, A for each
// pixel, as the canvas's image data holds them, explore_width by explore_height. What the page
// shows comes from explore_data, the program's own data of the page drawn. A console program's
// output comes through the module's standard output, flushed at the end of each drawing. The
// module has no main: the page keeps it (web/module/run_main.js) and calls these functions only.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "explore/json.h"
#include "explore/text.h"
#include "raster/surface.h"
#include "registry.h"

namespace {

// The byte order of the canvas's image data: R, G, B, then A, in memory.
constexpr Uint32 RED_MASK = 0x000000FF;
constexpr Uint32 GREEN_MASK = 0x0000FF00;
constexpr Uint32 BLUE_MASK = 0x00FF0000;
constexpr Uint32 ALPHA_MASK = 0xFF000000;

// The entry of the numbers checked last, good or not, and whether they were good; the program's
// globals hold the good ones.
const explore::Entry* checked = nullptr;
bool checked_good = false;
explore::PageDrawn drawn;
std::string text;

}  // namespace

extern "C" {

// Checks "PROGRAM NUMBERS..." (the numbers blank-separated, as on the command line) and keeps
// them for explore_draw. Returns "" when they are good, otherwise the one line saying what is
// wrong; explore_draw then draws nothing until numbers are found good again.
EMSCRIPTEN_KEEPALIVE const char* explore_check(const char* line) {
    std::istringstream words(line);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    const explore::Entry* entry = nullptr;
    text = explore::read_arguments(arguments, entry);
    checked_good = text.empty();
    if (checked_good) {
        checked = entry;
    }
    return text.c_str();
}

// Draws page `page` (from 1) of the numbers last found good, or their last page if they have
// fewer (a console program: prints its output). Returns 0, or 1 when nothing is checked good or
// the page cannot be made.
EMSCRIPTEN_KEEPALIVE int explore_draw(int page) {
    if (!checked_good || page < 1 ||
        (screen == nullptr && !open_page_in_memory(RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK))) {
        return 1;
    }
    drawn = checked->draw_page(page);
    return 0;
}

// The page just drawn: its number, and whether the run ends on it.
EMSCRIPTEN_KEEPALIVE int explore_page() {
    return drawn.page;
}
EMSCRIPTEN_KEEPALIVE int explore_last_page() {
    return drawn.last ? 1 : 0;
}

// The data of the page just drawn, as nt-explore --data writes each page's.
EMSCRIPTEN_KEEPALIVE const char* explore_data() {
    text = checked_good ? checked->page_data(drawn) : "null";
    return text.c_str();
}

// The notes on the numbers last found good, one a line.
EMSCRIPTEN_KEEPALIVE const char* explore_notes() {
    text.clear();
    if (checked_good) {
        for (const std::string& note : checked->notes()) {
            text += note + "\n";
        }
    }
    return text.c_str();
}

// The help of one program, as `nt-explore PROGRAM --help` prints it, and its own numbers ("" for
// a program with no explorer entry).
EMSCRIPTEN_KEEPALIVE const char* explore_help(const char* name) {
    const explore::Program* program = explore::find_program(name);
    text = program == nullptr || program->entry == nullptr ? "" : program->entry->help();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* explore_own_numbers(const char* name) {
    const explore::Program* program = explore::find_program(name);
    text = program == nullptr || program->entry == nullptr ? "" : program->entry->own_numbers;
    return text.c_str();
}

// Makes the texts above (the help, the refusals, the notes) say english as translated: the page
// gives the module each text of its catalog when its language is not English.
EMSCRIPTEN_KEEPALIVE void explore_add_translation(const char* english, const char* translated) {
    explore::add_translation(english, translated);
}

// The page's size and pixels, rows 4 * width bytes apart.
EMSCRIPTEN_KEEPALIVE int explore_width() {
    return SCREEN_WIDTH;
}
EMSCRIPTEN_KEEPALIVE int explore_height() {
    return SCREEN_HEIGHT;
}
EMSCRIPTEN_KEEPALIVE const Uint8* explore_pixels() {
    return screen == nullptr ? nullptr : static_cast<const Uint8*>(screen->pixels);
}

}  // extern "C"
