/*
 * Looks up rows of PROGRAM_TABLE by a linear scan and derives from a row's cycle string what a
 * test needs to drive and check a run. The reference from program_named points into the table
 * itself, while programs_of_kind returns copies.
 */
#include "program.h"

#include <algorithm>
#include <stdexcept>

#include "program_table.h"

const Program& program_named(std::string_view name) {
    for (const Program& program : PROGRAM_TABLE) {
        if (program.name == name) {
            return program;
        }
    }
    throw std::out_of_range("no program " + std::string(name) + " in the program table");
}

std::vector<Program> programs_of_kind(ProgramKind kind) {
    std::vector<Program> programs;
    for (const Program& program : PROGRAM_TABLE) {
        if (program.kind == kind) {
            programs.push_back(program);
        }
    }
    return programs;
}

int waits_of(const Program& program) {
    const std::string_view cycle = program.cycle;
    return static_cast<int>(std::count(cycle.begin(), cycle.end(), 'w'));
}

int presents_of(const Program& program) {
    const std::string_view cycle = program.cycle;
    return static_cast<int>(std::count(cycle.begin(), cycle.end(), 'p'));
}

std::vector<std::string> events_of(const Program& program) {
    std::vector<std::string> events;
    for (const char step : std::string_view(program.cycle)) {
        // Whatever is not 'p' becomes a wait, so this agrees with waits_of as long as cycles hold
        // only 'p' and 'w'.
        events.emplace_back(step == 'p' ? "present" : "wait");
    }
    return events;
}

std::vector<std::string> answers_of(const Program& program, const std::string& token) {
    // One token per 'w': "ppwpw" with "key" gives {"key", "key"}.
    return std::vector<std::string>(static_cast<std::size_t>(waits_of(program)), token);
}
