#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"
#include "expect_console_run.h"
#include "program.h"

namespace {

using namespace std::chrono_literals;

// How long a console program must go on running with nothing to read, to show that it waits
// for its character rather than being on its way out.
constexpr auto SETTLE_TIME = 500ms;

// Output into a pipe nobody reads is lost: the program ends through SIGPIPE, as Unix programs
// do, or, where SIGPIPE is ignored, reports the failed write and exits 1. It never hangs and
// never claims success.
TEST(ConsolePrograms, OutputToAPipeWhoseReaderHasGone) {
    for (const Program& program : programs_of_kind(ProgramKind::console)) {
        SCOPED_TRACE(program.name);
        for (const bool ignored : {false, true}) {
            Launch launch = console_launch(program.binary, ChildInput::text, "q");
            launch.out = ChildOutput::reader_gone;
            launch.sigpipe_ignored = ignored;
            const ChildRun run = run_child(launch, CONSOLE_LIMIT);
            if (!ignored) {
                EXPECT_EQ(run.status.text(), "killed by signal 13 (SIGPIPE)") << run.err;
            } else {
                EXPECT_EQ(run.status.text(), "exit code 1");
                EXPECT_EQ(run.err, std::string(program.name) +
                                       ": could not write the output: Broken pipe\n");
            }
        }
    }
}

TEST(ConsolePrograms, OutputToAFullDevice) {
    for (const Program& program : programs_of_kind(ProgramKind::console)) {
        SCOPED_TRACE(program.name);
        Launch launch = console_launch(program.binary, ChildInput::text, "q");
        launch.out = ChildOutput::file;
        launch.out_path = "/dev/full";
        const ChildRun run = run_child(launch, CONSOLE_LIMIT);
        EXPECT_EQ(run.status.text(), "exit code 1");
        EXPECT_EQ(run.err, std::string(program.name) +
                               ": could not write the output: No space left on device\n");
    }
}

// With standard input closed the final read finds nothing to read, which ends the program as
// end of input does; all of the output still arrives.
TEST(ConsolePrograms, StandardInputClosed) {
    for (const Program& program : programs_of_kind(ProgramKind::console)) {
        SCOPED_TRACE(program.name);
        const ChildRun closed =
            run_child(console_launch(program.binary, ChildInput::closed), CONSOLE_LIMIT);
        const ChildRun normal =
            run_child(console_launch(program.binary, ChildInput::text, "q"), CONSOLE_LIMIT);
        EXPECT_EQ(closed.status.text(), "exit code 0");
        EXPECT_EQ(closed.err, "");
        EXPECT_FALSE(normal.out.empty());
        EXPECT_EQ(closed.out, normal.out);
    }
}

// With standard input an open pipe that holds nothing yet, the program has written all its
// output and still runs: it waits for its character, and ends with exit code 0 once one comes.
TEST(ConsolePrograms, WaitForTheirCharacter) {
    for (const Program& program : programs_of_kind(ProgramKind::console)) {
        SCOPED_TRACE(program.name);
        const ChildRun reference =
            run_child(console_launch(program.binary, ChildInput::text, "q"), CONSOLE_LIMIT);
        ChildProcess child(console_launch(program.binary, ChildInput::pipe));
        const auto early = child.wait_for(SETTLE_TIME);
        ASSERT_FALSE(early) << "ended with " << early->text() << " before its character came";
        EXPECT_EQ(child.out(), reference.out) << "all of the output comes before the wait";
        ASSERT_TRUE(child.write_input("q"));
        const auto status = child.wait_for(CONSOLE_LIMIT);
        ASSERT_TRUE(status) << "still runs after its character";
        EXPECT_EQ(status->text(), "exit code 0");
        EXPECT_EQ(child.err(), "");
    }
}

}  // namespace
