// The check that every console program's whole run passes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console_run.h"

// Runs the program with standard input at end of file and again with one character: each time
// its whole standard output is expected, byte for byte, nothing on standard error, and status 0.
inline void expect_whole_run(const char* path, const std::string& expected_output) {
    for (const Input input : {Input::at_end_of_file, Input::one_character}) {
        SCOPED_TRACE(input == Input::at_end_of_file ? "at end of file" : "one character");
        const ProgramRun run = run_program(path, input);
        EXPECT_EQ(run.out, expected_output);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}
