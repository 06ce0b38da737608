// A program's explorer entry: what nt-explore and the web page's live explorer know of it. Each
// program that can be explored defines one, `const explore::Entry NAME::explorer`, in its own
// folder (programs/NAME/explore.cpp); the registry that the build makes from the program table
// lists them. Every function works on the program's own globals: read sets them to the numbers
// it accepts, and the others use the numbers set last.
#pragma once

#include <string>
#include <vector>

namespace explore {

// A page drawn up to its wait: its number from 1, and whether the run ends on it.
struct PageDrawn {
    int page = 1;
    bool last = true;
};

struct Entry {
    // The help, as `nt-explore PROGRAM --help` prints it: the usage line, then lines indented by
    // two blanks, each ending in a line break, the last one "  Its own numbers: ...".
    std::string (*help)();
    // The program's own numbers, as the command line's words ("1:4 2:9 3:25 4:49").
    const char* own_numbers;
    // Reads the numbers, the words after the program's name, and checks them against the ranges
    // in which the program's arithmetic stays exact. Returns "" and sets the program's globals
    // when they are good; otherwise one line (without a line break) saying what is wrong, and
    // the globals keep the numbers set before.
    std::string (*read)(const std::vector<std::string>& numbers);
    // What the numbers show that the output does not say itself, one line each (without line
    // breaks); none for the program's own numbers.
    std::vector<std::string> (*notes)();
    // The program's whole run with the numbers set, as its main runs it; returns its exit
    // status.
    int (*run)();
    // Runs the program's work up to the wait of page `page` (1 or more), waiting on nothing, and
    // flushes standard output: a console program prints its whole output and has one page; a
    // window program's page, as it stands at that wait, is drawn into screen (cleared first,
    // not presented), or its last page if the run has fewer. For a window program screen and its
    // colours must be set up, and the files it opens must be in the working folder.
    PageDrawn (*draw_page)(int page);
    // The data of the page last drawn, with the numbers set: a JSON object (see json.h).
    std::string (*page_data)(const PageDrawn& drawn);
};

}  // namespace explore
