// The web page's live explorer: one module that stays alive while the learner changes the
// numbers, and redraws a page of a program's work through it (at first its first page). The page
// checks the numbers with explore_check (the command line's own checks and messages), draws with
// explore_draw, and copies the page from explore_pixels to its canvas: bytes R, G, B, A for each
// pixel, as the canvas's image data holds them. A console program's output comes through the
// module's standard output, flushed at the end of each drawing. The module has no main: the
// page keeps it (web/module/run_main.js) and calls these functions only.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "arguments.h"
#include "page.h"
#include "plot.h"
#include "raster/surface.h"

namespace {

constexpr int BITS_PER_PIXEL = 32;
// The byte order of the canvas's image data: R, G, B, then A, in memory.
constexpr Uint32 RED_MASK = 0x000000FF;
constexpr Uint32 GREEN_MASK = 0x0000FF00;
constexpr Uint32 BLUE_MASK = 0x00FF0000;
constexpr Uint32 ALPHA_MASK = 0xFF000000;

// The numbers checked last, good or not, and whether they were good.
Exploration checked;
bool checked_good = false;
PageDrawn drawn;
std::string text;

// The page in memory, made at the first drawing.
bool make_page() {
    if (screen != nullptr) {
        return true;
    }
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, BITS_PER_PIXEL,
                                  RED_MASK, GREEN_MASK, BLUE_MASK, ALPHA_MASK);
    if (screen == nullptr || screen->pixels == nullptr) {
        screen = nullptr;
        return false;
    }
    colour_white = SDL_MapRGB(screen->format, 255, 255, 255);
    colour_black = SDL_MapRGB(screen->format, 0, 0, 0);
    return true;
}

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
    Exploration exploration;
    text = read_exploration(arguments, exploration);
    checked_good = text.empty();
    if (checked_good) {
        checked = exploration;
    }
    return text.c_str();
}

// Draws page `page` (from 1) of the numbers last found good, or their last page if they have
// fewer (a console program: prints its output). Returns 0, or 1 when nothing is checked good or
// the page cannot be made.
EMSCRIPTEN_KEEPALIVE int explore_draw(int page) {
    if (!checked_good || page < 1 || !make_page()) {
        return 1;
    }
    drawn = draw_page(checked, page);
    return 0;
}

// The page just drawn: its number, whether the run ends on it, and for matrix_powers whether it
// ends on a stop and the exponents of its first and last powers.
EMSCRIPTEN_KEEPALIVE int explore_page() {
    return drawn.page;
}
EMSCRIPTEN_KEEPALIVE int explore_last_page() {
    return drawn.last ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int explore_stopped() {
    return drawn.stopped ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int explore_first_exponent() {
    return drawn.first_exponent;
}
EMSCRIPTEN_KEEPALIVE int explore_last_exponent() {
    return drawn.last_exponent;
}

// The notes on the numbers last found good, one a line.
EMSCRIPTEN_KEEPALIVE const char* explore_notes() {
    text.clear();
    for (const std::string& note : exploration_notes(checked)) {
        text += note + "\n";
    }
    return text.c_str();
}

// For the rebuilds of n!, whether the product of the primes exceeds n!, for the numbers last
// found good.
EMSCRIPTEN_KEEPALIVE const char* explore_reach() {
    text = factorial_reach(checked);
    return text.c_str();
}

// totient_plot's scales on the page just drawn, in pixels per n across and per unit up.
EMSCRIPTEN_KEEPALIVE double explore_x_scale() {
    return x_scale;
}
EMSCRIPTEN_KEEPALIVE double explore_y_scale() {
    return y_scale;
}

// The help of one program, as `nt-explore PROGRAM --help` prints it.
EMSCRIPTEN_KEEPALIVE const char* explore_help(const char* program) {
    text = program_help(program);
    return text.c_str();
}

// The page's pixels, 800 by 600, rows 3200 bytes apart.
EMSCRIPTEN_KEEPALIVE const Uint8* explore_pixels() {
    return screen == nullptr ? nullptr : static_cast<const Uint8*>(screen->pixels);
}

}  // extern "C"
