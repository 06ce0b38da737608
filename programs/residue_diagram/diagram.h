// The page of the residue diagram: its layout, the residue counters of each row, and the labels,
// which are rendered with SDL_ttf into the globals below and blitted onto screen.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "font_check.h"

inline constexpr const char* FONT_FILE = "times.ttf";
inline constexpr int FONT_SIZE = 20;

inline constexpr const char* TITLE_TEXT = " ISOMORPHISME";
inline constexpr int TITLE_X = 20;
inline constexpr int TITLE_Y = 20;

// Row 0 is drawn before the loop over n, with texts of its own: a comma and no blanks.
inline constexpr const char* ROW_ZERO_NUMBER_TEXT = "0";
inline constexpr const char* ROW_ZERO_PAIR_TEXT = "(0,0)";
inline constexpr int LAST_NUMBER = 11;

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

// The top of the labels of row r: 20*r + 40.
int label_y(int row);

// The height at which the arrows of row r end: 20*r + 50, the middle of the row's labels.
int arrow_y(int row);

// The row of the pair (r4, r3), 3*r4 + r3: the pairs in lexicographic order from (0, 0) in row 0
// to (3, 2) in row 11.
int pair_row(int r4, int r3);

// Steps the residues of n - 1 modulo 4 and modulo 3 to those of n: each counter goes up by one
// and back to 0 when it reaches its modulus, r4 first.
void step_residues(int& r4, int& r3);

// Writes n into label_text with "%d".
void format_number_label(int n);

// Writes the pair into label_text with "(%d  %d)", two blanks between the numbers.
void format_pair_label(int r4, int r3);

// The texts of every label of the page, in the order they are drawn: the title, row 0's number
// and pair, then the number and the pair of each n from 1 to 11.
std::vector<std::string> diagram_label_texts();

// The same labels with the places the page draws them at.
std::vector<PageLabel> diagram_labels();

// Reports in one line on standard error that the labels cannot be drawn with FONT_FILE, and why,
// shuts SDL_ttf down if it was started and exits with status 1: no page is presented without
// its labels.
[[noreturn]] void fail_font(const std::string& reason);

// Renders label_text in black with label_font (solid: only the glyph pixels are opaque) and blits
// the whole rendering with its top-left corner at (x, y) of screen, then releases it. A label that
// SDL_ttf cannot render, or renders with a character left blank, ends the program through
// fail_font before it reaches the page.
void draw_label(int x, int y);
