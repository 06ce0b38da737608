// The page of the residue diagram: its layout, the residue counters of each row, and the labels,
// which are rendered with SDL_ttf into the globals below and blitted onto screen. The program maps
// the residues modulo 12 to their pairs modulo 4 and 3; the moduli are globals, so that the same
// page serves any two moduli m and k with m * k rows.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "residue_diagram/font_check.h"

namespace residue_diagram {

inline constexpr const char* FONT_FILE = "times.ttf";
inline constexpr int FONT_SIZE = 20;

inline constexpr const char* TITLE_TEXT = " ISOMORPHISME";
// The title of a page whose moduli share a factor: the map is then still a homomorphism, but
// neither one to one nor onto, so no isomorphism.
inline constexpr const char* SHARED_FACTOR_TITLE_TEXT = " HOMOMORPHISME NON BIJECTIF";
inline constexpr int TITLE_X = 20;
inline constexpr int TITLE_Y = 20;

// Row 0 is drawn before the loop over n, with texts of its own: a comma and no blanks.
inline constexpr const char* ROW_ZERO_NUMBER_TEXT = "0";
inline constexpr const char* ROW_ZERO_PAIR_TEXT = "(0,0)";
inline constexpr int LAST_NUMBER = 11;

// The program's moduli, and the most rows the page holds: rows 0 to 26 put their labels at
// y = 40 to 560, the lowest ending above the page's bottom.
inline constexpr int FIRST_MODULUS = 4;
inline constexpr int SECOND_MODULUS = 3;
inline constexpr int MAX_ROWS = 27;

// The moduli of the pairs, m and k, each at least 2 with m * k <= MAX_ROWS: FIRST_MODULUS and
// SECOND_MODULUS unless the caller sets others.
extern int first_modulus;
extern int second_modulus;

// The last number of the left column, m * k - 1 (LAST_NUMBER for the program's moduli).
int last_number();

inline constexpr int NUMBER_X = 20;  // left column: n in row n
inline constexpr int PAIR_X = 150;   // right column: (n mod 4, n mod 3) in row 3*r4 + r3
inline constexpr int ARROW_START_X = 35;
inline constexpr int ARROW_END_X = 145;

// The font every label is rendered with, opened from FONT_FILE at FONT_SIZE.
extern TTF_Font* label_font;
inline constexpr int LABEL_TEXT_SIZE = 2000;
// The text of the label being drawn; each label's text replaces the previous one.
extern char label_text[LABEL_TEXT_SIZE];
// Where the next label goes: only x and y are set.
extern SDL_Rect label_position;
// The surface the last label was rendered to; null again once that label is on the page.
extern SDL_Surface* label_surface;

// What the page shows, recorded as draw_diagram draws it, for the page's data: kept until the next
// page is drawn, so that it can be read at the wait without rendering anything again.

// A label as draw_label put it: its text, the top-left corner of its rendered surface, and the
// box of its ink on the page, the extent of the glyph pixels the blit copied, (ink_x, ink_y)
// being its top-left pixel; a label without ink would have the box (x, y) 0 by 0.
struct DrawnLabel {
    std::string text;
    int x;
    int y;
    int ink_x;
    int ink_y;
    int ink_width;
    int ink_height;
};
// Every label of the page in the order drawn: the title, then those of diagram_labels.
extern std::vector<DrawnLabel> drawn_labels;

// The arrow of the number n: the residue counters it was drawn with (r4 = n mod m, r3 = n mod k),
// the row of that pair, and the arrow's start and end.
struct DrawnArrow {
    int n;
    int r4;
    int r3;
    int row;
    int x1;
    int y1;
    int x2;
    int y2;
};
// The arrows of n = 0 to last_number(), in that order.
extern std::vector<DrawnArrow> drawn_arrows;

// The page's title: TITLE_TEXT for coprime moduli (the program's), SHARED_FACTOR_TITLE_TEXT
// for moduli that share a factor.
const char* title_text();

// The top of the labels of row r: 20*r + 40.
int label_y(int row);

// The height at which the arrows of row r end: 20*r + 50, the middle of the row's labels.
int arrow_y(int row);

// The row of the pair (r4, r3), k*r4 + r3 (3*r4 + r3 for the program): the pairs in
// lexicographic order from (0, 0) in row 0 to (m - 1, k - 1) in the last row.
int pair_row(int r4, int r3);

// Steps the residues of n - 1 modulo m and modulo k to those of n: each counter goes up by one
// and back to 0 when it reaches its modulus, r4 (modulo m) first.
void step_residues(int& r4, int& r3);

// Writes n into label_text with "%d".
void format_number_label(int n);

// Writes the pair into label_text with "(%d  %d)", two blanks between the numbers.
void format_pair_label(int r4, int r3);

// The texts of every label of the page, in the order they are drawn: the title, row 0's number
// and pair, then the number and the pair of each n from 1 to last_number(). A pair that an
// earlier n already reached (moduli with a common factor) keeps the label it has.
std::vector<std::string> diagram_label_texts();

// The same labels with the places the page draws them at.
std::vector<PageLabel> diagram_labels();

// Starts SDL_ttf and opens the font, and makes sure with check_page_labels, before the first
// label reaches the page, that the page's labels can be drawn; ends the program through
// fail_font otherwise.
void open_label_font();

// With the font open: makes sure that every label of the page for the moduli set renders inside
// its surface and with ink, lies on the page and keeps its ink apart from the others'; ends the
// program through fail_font otherwise. A font kept open for pages of other moduli (the web
// page's explorer) is checked again for each, but not again for the labels it last passed with
// this font: that verdict, and the labels' renderings, are kept for draw_diagram.
void check_page_labels();

// Closes label_font, if open, and forgets the labels check_page_labels passed with it.
void close_label_font();

// Draws the whole page: the title, row 0 with its fixed texts, then for n = 1 to last_number()
// its number, its pair (unless an earlier n reached it) and the arrow between them, recording
// them in drawn_labels and drawn_arrows. The font must be open; the page is not presented.
// Labels that check_page_labels last passed with the font are placed from the renderings it
// kept; others are rendered and checked as draw_label does.
void draw_diagram();

// The whole run with the moduli set: the window, the font, the page presented and its one wait,
// then SDL_ttf shut down.
void run_residue_diagram();

// Reports in one line on standard error that the labels cannot be drawn with FONT_FILE, and why,
// shuts SDL_ttf down if it was started and exits with status 1: no page is presented without
// its labels.
[[noreturn]] void fail_font(const std::string& reason);

// Renders label_text in black with label_font (solid: only the glyph pixels are opaque) and blits
// the whole rendering with its top-left corner at (x, y) of screen, adds it to drawn_labels with
// its ink's box, then releases it. A label that SDL_ttf cannot render, or renders with a
// character left blank, ends the program through fail_font before it reaches the page.
void draw_label(int x, int y);

}  // namespace residue_diagram
