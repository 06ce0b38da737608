// What each page of matrix_powers's run shows, with its values and the pixel boxes of its grids,
// as JSON: what nt-explore --data writes and the web page reads, from the program's own module
// during a run and from the live explorer's.
//
// The page's object, after "program", "page" (from 1) and "last" (whether the run ends on it):
//   "modulus"         m, the modulus of every entry (6 for the program)
//   "size"            s, the number of rows and columns of the matrix (7 for the program)
//   "cell_size"       the side of a cell in pixels (9); a grid is 9 s by 9 s pixels
//   "stopped"         whether the run ends on this page with a power that is diagonal with no
//                     zero on its diagonal (false on the pages before the last, and on the last
//                     page of a run that ends at A^499 without one)
//   "first_exponent"  the exponent of the page's first grid
//   "last_exponent"   the exponent of the page's last grid
//   "greys"           for each value 0 to m - 1 in order: {"value", "grey"}, the grey of its
//                     cells as a level 0 to 255 of red, green and blue alike (235 for 0, 0 for
//                     1, then 205 down to 55)
//   "grids"           each grid on the page in the order drawn, one per exponent from
//                     first_exponent to last_exponent: {"exponent", "box": [x, y, w, h] of its
//                     9 s by 9 s pixels, "cells": the s rows of A^exponent modulo m from the top,
//                     each the s values 0 to m - 1 of its columns from the left}
// At a wait of the program the page is the one waited on, as it stands at that wait.
#pragma once

#include <string>

#include "explore/entry.h"

namespace matrix_powers {

// The data of the page drawn, with the program's numbers as they stand: from the record of the
// page that the run keeps (page_shown and page_grids in matrix.h), which it only reads.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace matrix_powers
