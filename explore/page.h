// An exploration's numbers handed to the programs' work, and one page of it: what the web
// page's live explorer redraws each time a number changes.
#pragma once

#include "arguments.h"
#include "matrix.h"

// Sets the globals of the exploration's program to its numbers.
void set_program_numbers(const Exploration& exploration);

// A page drawn, described as matrix_powers describes its pages (its number from 1, whether the
// run ends on it, and for matrix_powers whether it ends on a stop and the exponents of the
// page's first and last powers); the other programs' pages have no powers.
using PageDrawn = PowersPage;

// Sets the program's numbers and runs its work up to the wait of page `page` (1 or more),
// waiting on nothing: a console program prints its whole output and has one page (the one
// character it would then read is not read); a window program's page, as it stands at its wait,
// is drawn into screen, cleared first, and not presented: totient_plot's first (printing its
// factorisations) or second, matrix_powers' page of that number or its last, residue_diagram's
// one. For a window program screen and its colours must be set up; residue_diagram reads
// times.ttf from the working folder, as the program does, the first time, and keeps it open
// for the next pages. Standard output is flushed at the end.
PageDrawn draw_page(const Exploration& exploration, int page);
