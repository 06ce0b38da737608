/*
 * Waits for one character from standard input and discards it.
 */
#include "last_character.h"

#include <cstdio>

void read_last_character() {
    (void)std::getchar();
}
