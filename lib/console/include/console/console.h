// The common ending of the console programs.
#pragma once

// Flushes standard output and, if any of it could not be written, says so in one line on
// standard error and returns 1. Otherwise reads one character from standard input (end of input
// does as well), discards it and returns 0. The result is the program's exit status.
int finish_console_program();
