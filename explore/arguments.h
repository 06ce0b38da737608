// What nt-explore is asked to run: the program's name and its numbers, read from the command
// line and checked against the ranges in which the program's arithmetic stays exact (or, for
// factorial_int's wrap, shows what it is meant to show), before any step runs.
#pragma once

#include <string>
#include <vector>

struct Exploration {
    std::string program;
    // crt_solve: the congruences x = residues[i] (mod moduli[i]).
    std::vector<int> residues;
    std::vector<int> moduli;
    // crt_factorial, crt_factorial_real: n and the prime moduli.
    int n = 0;
    std::vector<int> primes;
    // totient_plot: the last n plotted.
    int last_n = 0;
    // residue_diagram: the moduli m and k of the pairs.
    int first_modulus = 0;
    int second_modulus = 0;
    // matrix_powers: the modulus and the size of the band matrix.
    int matrix_modulus = 0;
    int matrix_size = 0;
};

// The six programs that can be explored, in the order the help lists them.
const std::vector<std::string>& explorable_programs();

// The whole usage text, and the help of one program ("" for an unknown name).
std::string usage_text();
std::string program_help(const std::string& program);

// Reads the arguments after the command's name. Returns "" and fills exploration when they are
// good, otherwise one line saying what is wrong (without a line break), and exploration is not
// to be used.
std::string read_exploration(const std::vector<std::string>& arguments, Exploration& exploration);

// What the numbers show that the program's output does not say itself: moduli that share a
// factor, a factorial that wraps, primes whose product does not exceed n!, pairs hit twice. One
// line each, without line breaks; none for the programs' own numbers.
std::vector<std::string> exploration_notes(const Exploration& exploration);

// For crt_factorial and crt_factorial_real, one line (without a line break) saying whether the
// product of the primes exceeds n!, which decides whether the rebuild can give n! itself; the
// notes hold it when it does not. "" for the other programs.
std::string factorial_reach(const Exploration& exploration);
