// The programs of the suite as the build lists them: one row each in PROGRAM_TABLE
// (program_table.h, made by the build from the table in CMakeLists.txt), read by every suite.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class ProgramKind : std::uint8_t { console, window };

struct Program {
    const char* name;
    ProgramKind kind;
    const char* binary;   // absolute path of the built binary
    const char* run_dir;  // the folder it must run in, "" when any folder will do
    // Its presents ('p') and waits for an answer ('w': a key, or one character on standard
    // input) in order; matrix_powers' "ppwpw" presents twice before its first wait.
    const char* cycle;
    // What it shows, in one line, as the README's table of programs gives it.
    const char* description;
};

// For GoogleTest's messages, which otherwise show a row as raw bytes.
inline void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

// The row of the program called name; throws std::out_of_range for an unknown one.
const Program& program_named(std::string_view name);

// Every row of the kind, in table order.
std::vector<Program> programs_of_kind(ProgramKind kind);

// How many answers the program waits for, and how many pages it presents.
int waits_of(const Program& program);
int presents_of(const Program& program);

// The cycle as the page-capture tool logs it: "present" and "wait", in order.
std::vector<std::string> events_of(const Program& program);

// A capture script that answers every wait with token ("key", "quit", "flood").
std::vector<std::string> answers_of(const Program& program, const std::string& token = "key");
