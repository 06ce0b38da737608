// What each page of residue_diagram's run shows, with its values (and for a window program the
// pixel boxes of its objects), as JSON: what nt-explore --data writes and the web page reads, from
// the program's own module during a run and from the live explorer's.
//
// The one page, as draw_diagram last drew it (read from drawn_labels and drawn_arrows, so that
// nothing is rendered again at the wait). Pixel boxes are [x, y, width, height] with (x, y) the
// top-left pixel, points [x, y], both in page pixels, x to the right and y down from the page's
// top-left corner. A label's box is the box of its ink: the glyph pixels its rendering put on
// the page, not the rendered surface, which reaches further (the blank of " ISOMORPHISME", the
// advance of the last glyph).
//   "program"      "residue_diagram"
//   "page"         1
//   "last"         true
//   "m", "k"       the moduli of the pairs (4 and 3 for the program)
//   "rows"         m * k: the numbers 0 to m*k - 1, one row each, and as many pairs
//   "title"        {"text": the title as drawn, " ISOMORPHISME" with its leading blank,
//                   "box": its ink's box}
//   "isomorphism"  whether every pair's row received exactly one arrow (so when m and k are
//                  coprime)
//   "numbers"      for each n from 0 to rows - 1, in order:
//                  {"n", "label": the text drawn in row n of the left column, "box": its ink's box,
//                   "pair": [n mod m, n mod k] as the residue counters gave them,
//                   "row": the row of that pair, k * (n mod m) + (n mod k), where its arrow ends}
//   "pairs"        for each pair (a, b) in lexicographic order, a from 0 to m - 1 and b from 0 to
//                  k - 1, so that entry r is row r:
//                  {"pair": [a, b], "row": k * a + b,
//                   "label": the text drawn in row r of the right column ("(0,0)" for row 0,
//                   "(a  b)" with two blanks otherwise), or null when no number reaches the pair,
//                   "box": its ink's box, or null with the label,
//                   "slot": the row's place in the right column, labelled or empty: [150, the
//                   top of the row's label surface, the width of the widest pair label drawn
//                   (from x = 150 to the right edge of its ink), 20, the rows' pitch],
//                   "hits": the numbers whose arrow ends in this row, in increasing order: one for
//                   every pair when the map is an isomorphism, else gcd(m, k) or none}
//                  A pair reached by several numbers is labelled once, by the first.
//   "arrows"       for each n from 0 to rows - 1: {"n", "from": its start [35, 20*n + 50],
//                   "to": its end [145, 20*row + 50], the middle of its pair's row,
//                   "box": the extent of the pixels it sets, shaft, head and barbs}
#pragma once

#include <string>

#include "explore/entry.h"

namespace residue_diagram {

// The data of the page drawn, with the program's numbers as they stand. Reads only: it may be
// called at the run's wait, with the font still open and the page on the screen.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace residue_diagram
