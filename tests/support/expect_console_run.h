// The check that every console program's whole run passes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"

// A console program's run as the tests start it: no arguments, the given standard input, its
// output captured.
inline Launch console_launch(const std::string& path, ChildInput input,
                             const std::string& input_text = "") {
    Launch launch;
    launch.argv = {path};
    launch.input = input;
    launch.input_text = input_text;
    return launch;
}

// Far more than any console program needs; only there so that a hang ends the test.
inline constexpr std::chrono::milliseconds CONSOLE_LIMIT{60000};

// Runs the program with standard input at end of file and again with one character: each time
// its whole standard output is expected, byte for byte, nothing on standard error, and exit
// code 0.
inline void expect_whole_run(const std::string& path, const std::string& expected_output) {
    for (const bool one_character : {false, true}) {
        SCOPED_TRACE(one_character ? "one character" : "at end of file");
        const ChildRun run = run_child(
            console_launch(path, one_character ? ChildInput::text : ChildInput::empty, "q"),
            CONSOLE_LIMIT);
        EXPECT_EQ(run.out, expected_output);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status.text(), "exit code 0");
    }
}
