// How a console program takes its last character, which is the platform's: from standard input
// here, from a key typed on the page in a web browser (last_character_web.cpp).
#pragma once

// Reads one character, or end of input, and discards it.
void read_last_character();
