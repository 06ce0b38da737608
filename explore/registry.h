// The programs that nt-explore and the web page's live explorer know: every program of the
// suite's program table, in its order, each with its explorer entry or none. The build makes the
// list from the table (programs.cpp in the build folder); nothing here names a program.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "explore/entry.h"

namespace explore {

struct Program {
    const char* name;
    // Null for a program with no explorer entry.
    const Entry* entry;
};

std::span<const Program> programs();

// The program of that name, or null.
const Program* find_program(const std::string& name);

// The whole usage text: how to call nt-explore, then the help of every entry.
std::string usage_text();

// Reads the arguments after the command's name, "PROGRAM NUMBERS...": returns "" and sets entry
// and the program's numbers when they are good, otherwise one line (without a line break)
// saying what is wrong, and neither is to be used.
std::string read_arguments(const std::vector<std::string>& arguments, const Entry*& entry);

}  // namespace explore
