// An exploration's numbers handed to the programs' work, and its first page: what the page's
// live explorer redraws each time a number changes.
#pragma once

#include "arguments.h"

// Sets the globals of the exploration's program to its numbers.
void set_program_numbers(const Exploration& exploration);

// Sets the program's numbers and runs its work up to its first wait, waiting on nothing: a
// console program prints its whole output (the one character it would then read is not read); a
// window program's first page, as it stands at its first wait, is drawn into screen, cleared
// first, and not presented (totient_plot prints its factorisations as it draws). For a window
// program screen and its colours must be set up; residue_diagram reads times.ttf from the working
// folder, as the program does, the first time, and keeps it open for the next pages. Standard
// output is flushed at the end.
//
// Returns what the text alternative of the page needs beyond the numbers: for matrix_powers the
// exponent of the last power on the page, otherwise 0.
int draw_first_page(const Exploration& exploration);
