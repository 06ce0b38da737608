// Runs one of the suite's programs with numbers of the user's own: nt-explore PROGRAM NUMBERS...
// With a program's own numbers the output and the pages are that program's.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "console/console.h"
#include "diagram.h"
#include "matrix.h"
#include "pages.h"
#include "rebuild.h"
#include "rebuild_real.h"
#include "solver.h"

namespace {

constexpr int EXIT_USAGE = 2;

int explore_crt_solve(const Exploration& e) {
    crt_solve::equation_count = static_cast<int>(e.moduli.size());
    for (int i = 1; i <= crt_solve::equation_count; ++i) {
        const auto index = static_cast<std::size_t>(i - 1);
        crt_solve::residues[i] = e.residues[index];
        crt_solve::moduli[i] = e.moduli[index];
    }
    crt_solve::solve_congruences();
    return finish_console_program();
}

int explore_crt_factorial(const Exploration& e) {
    crt_factorial::n_value = e.n;
    crt_factorial::prime_count = static_cast<int>(e.primes.size());
    for (int j = 0; j < crt_factorial::prime_count; ++j) {
        crt_factorial::moduli[j] = e.primes[static_cast<std::size_t>(j)];
    }
    crt_factorial::rebuild_factorial();
    return finish_console_program();
}

int explore_crt_factorial_real(const Exploration& e) {
    crt_factorial_real::n_value = e.n;
    crt_factorial_real::prime_count = static_cast<int>(e.primes.size());
    for (int i = 0; i < crt_factorial_real::prime_count; ++i) {
        crt_factorial_real::moduli[i] = e.primes[static_cast<std::size_t>(i)];
    }
    crt_factorial_real::rebuild_factorial_real();
    return finish_console_program();
}

int explore_totient_plot(const Exploration& e) {
    last_n = e.last_n;
    return run_totient_plot();
}

int explore_residue_diagram(const Exploration& e) {
    first_modulus = e.first_modulus;
    second_modulus = e.second_modulus;
    run_residue_diagram();
    return 0;
}

int explore_matrix_powers(const Exploration& e) {
    matrix_size = e.matrix_size;
    matrix_modulus = e.matrix_modulus;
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
    const std::string& program = exploration.program;
    if (program == "crt_solve") {
        return explore_crt_solve(exploration);
    }
    if (program == "crt_factorial") {
        return explore_crt_factorial(exploration);
    }
    if (program == "crt_factorial_real") {
        return explore_crt_factorial_real(exploration);
    }
    if (program == "totient_plot") {
        return explore_totient_plot(exploration);
    }
    if (program == "residue_diagram") {
        return explore_residue_diagram(exploration);
    }
    return explore_matrix_powers(exploration);
}
