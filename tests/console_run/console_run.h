// Runs a program's real binary as a child process and collects its output and exit status.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    std::string out;  // everything written to standard output (empty when it went to a file)
    std::string err;  // everything written to standard error
    int exit_status;  // the exit status, or 128 + signal number when a signal ended it
};

enum class Input { at_end_of_file, one_character, closed };

// Runs path with no arguments. stdout_path, when given, receives standard output instead of
// the pipe (for example "/dev/full"). Each entry of environment is "NAME=VALUE", to set a
// variable, or "-NAME", to remove it.
ProgramRun run_program(const std::string& path, Input input, const char* stdout_path = nullptr,
                       const std::vector<std::string>& environment = {});

// Runs path with one character of input and its standard output going into a pipe whose reader
// has gone before the program starts. With sigpipe_ignored the program starts with SIGPIPE
// ignored, so that its writes fail with EPIPE instead of the signal ending it.
ProgramRun run_program_reader_gone(const std::string& path, bool sigpipe_ignored);
