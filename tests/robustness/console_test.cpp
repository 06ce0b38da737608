#include <gtest/gtest.h>

#include <string>

#include "console_run.h"

namespace {

struct ConsoleProgram {
    const char* name;
    const char* path;
};

const ConsoleProgram CONSOLE_PROGRAMS[] = {
    {"crt_solve", CRT_SOLVE_PATH},
    {"crt_factorial", CRT_FACTORIAL_PATH},
    {"crt_factorial_real", CRT_FACTORIAL_REAL_PATH},
};

constexpr int KILLED_BY_SIGPIPE = 128 + 13;

// Output into a pipe nobody reads is lost: the program ends through SIGPIPE, as Unix programs
// do, or, where SIGPIPE is ignored, reports the failed write and exits 1. It never hangs and
// never claims success.
TEST(ConsolePrograms, OutputToAPipeWhoseReaderHasGone) {
    for (const auto& program : CONSOLE_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun by_signal = run_program_reader_gone(program.path, false);
        EXPECT_EQ(by_signal.exit_status, KILLED_BY_SIGPIPE) << by_signal.err;

        const ProgramRun by_error = run_program_reader_gone(program.path, true);
        EXPECT_EQ(by_error.exit_status, 1);
        EXPECT_EQ(by_error.err,
                  std::string(program.name) + ": could not write the output: Broken pipe\n");
    }
}

TEST(ConsolePrograms, OutputToAFullDevice) {
    for (const auto& program : CONSOLE_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = run_program(program.path, Input::one_character, "/dev/full");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, std::string(program.name) +
                               ": could not write the output: No space left on device\n");
    }
}

// With standard input closed the final read finds nothing to read, which ends the program as
// end of input does; all of the output still arrives.
TEST(ConsolePrograms, StandardInputClosed) {
    for (const auto& program : CONSOLE_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun closed = run_program(program.path, Input::closed);
        const ProgramRun normal = run_program(program.path, Input::one_character);
        EXPECT_EQ(closed.exit_status, 0);
        EXPECT_EQ(closed.err, "");
        EXPECT_FALSE(normal.out.empty());
        EXPECT_EQ(closed.out, normal.out);
    }
}

}  // namespace
