// Runs one of the suite's programs with numbers of the user's own: nt-explore PROGRAM NUMBERS...
// With a program's own numbers the output and the pages are that program's.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "console/console.h"
#include "diagram.h"
#include "matrix.h"
#include "page.h"
#include "pages.h"
#include "rebuild.h"
#include "rebuild_real.h"
#include "solver.h"

namespace {

constexpr int EXIT_USAGE = 2;

// The program's whole run with the numbers set, as its main runs it.
int run_program(const std::string& program) {
    if (program == "crt_solve") {
        crt_solve::solve_congruences();
        return finish_console_program();
    }
    if (program == "crt_factorial") {
        crt_factorial::rebuild_factorial();
        return finish_console_program();
    }
    if (program == "crt_factorial_real") {
        crt_factorial_real::rebuild_factorial_real();
        return finish_console_program();
    }
    if (program == "totient_plot") {
        return run_totient_plot();
    }
    if (program == "residue_diagram") {
        run_residue_diagram();
        return 0;
    }
    show_matrix_powers();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    if (arguments.size() == 2 && (arguments[1] == "--help" || arguments[1] == "-h") &&
        !program_help(arguments[0]).empty()) {
        std::fputs(program_help(arguments[0]).c_str(), stdout);
        return 0;
    }
    Exploration exploration;
    if (const std::string problem = read_exploration(arguments, exploration); !problem.empty()) {
        std::fprintf(stderr, "nt-explore: %s\n\n%s", problem.c_str(), usage_text().c_str());
        return EXIT_USAGE;
    }
    for (const std::string& note : exploration_notes(exploration)) {
        std::fprintf(stderr, "nt-explore: %s\n", note.c_str());
    }
    set_program_numbers(exploration);
    return run_program(exploration.program);
}
