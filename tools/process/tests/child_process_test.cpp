// The child runner on small shell commands whose every effect is known.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "file_text.h"
#include "temporary_folder.h"

namespace {

using namespace std::chrono_literals;

// For children that end by themselves: a stuck one is killed and reported as timed_out instead of
// hanging the test.
constexpr auto LIMIT = 30s;

// The command reaches sh as one argument, so its quotes and $ are read by the child's shell. Input
// stays empty and both outputs are captured unless the test changes the launch.
Launch shell(const std::string& command) {
    Launch launch;
    launch.argv = {"/bin/sh", "-c", command};
    return launch;
}

// exit(130) and death by SIGINT give the same shell figure, 130, and must still be told apart.
TEST(ChildProcess, ReportsTheRawWaitStatus) {
    // $$ is the shell's own process id, so the child itself dies of the signal: 128 + 2 gives 130,
    // 128 + 15 gives 143.
    const struct {
        const char* command;
        const char* status;
        int shell_status;
    } cases[] = {
        {"exit 0", "exit code 0", 0},
        {"exit 130", "exit code 130", 130},
        {"kill -INT $$", "killed by signal 2 (SIGINT)", 130},
        {"kill -TERM $$", "killed by signal 15 (SIGTERM)", 143},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.command);
        const ChildRun run = run_child(shell(row.command), LIMIT);
        EXPECT_EQ(run.status.text(), row.status);
        EXPECT_EQ(run.status.shell_status(), row.shell_status);
        EXPECT_EQ(run.status.exited(), !run.status.signalled());
        EXPECT_FALSE(run.timed_out);
    }
    // The fork succeeds and only execve fails, so the constructor does not throw; the failure
    // shows as the child's own exit with 127.
    Launch missing;
    missing.argv = {"/no/such/binary"};
    EXPECT_EQ(run_child(missing, LIMIT).status.text(), "exit code 127");
}

TEST(ChildProcess, SetsAndUnsetsVariablesOnTopOfTheParentsEnvironment) {
    // Set in this process because the child's environment is built from the parent's at launch.
    setenv("CHILD_TEST_KEPT", "parent", 1);
    setenv("CHILD_TEST_REPLACED", "parent", 1);
    setenv("CHILD_TEST_REMOVED", "parent", 1);
    // ${NAME-unset} falls back to "unset" only for a missing variable, not for an empty one, so
    // this proves a real removal.
    Launch launch = shell(
        "echo \"$CHILD_TEST_KEPT ${CHILD_TEST_REPLACED} ${CHILD_TEST_REMOVED-unset} "
        "$CHILD_TEST_NEW\"");
    launch.set_env = {"CHILD_TEST_REPLACED=child", "CHILD_TEST_NEW=new"};
    launch.unset_env = {"CHILD_TEST_REMOVED"};
    const ChildRun run = run_child(launch, LIMIT);
    EXPECT_EQ(run.out, "parent child unset new\n");
    unsetenv("CHILD_TEST_KEPT");
    unsetenv("CHILD_TEST_REPLACED");
    unsetenv("CHILD_TEST_REMOVED");
}

// What the child finds on standard input, and where its two outputs go.
TEST(ChildProcess, GivesEachKindOfInputAndOutput) {
    const struct {
        ChildInput input;
        const char* text;
        const char* out;
    } inputs[] = {
        {ChildInput::empty, "", "read ''\n"},
        {ChildInput::text, "abc\n", "read 'abc'\n"},
        {ChildInput::closed, "", "no input\n"},
    };
    // Both an empty pipe and a closed descriptor make read fail; the command tells them apart by
    // whether /proc/self/fd/0 exists.
    for (const auto& row : inputs) {
        SCOPED_TRACE(row.out);
        // With descriptor 0 closed, the read fails instead of finding end of input.
        Launch launch = shell(
            "if read -r line 2>/dev/null; then echo \"read '$line'\"; "
            "elif [ -e /proc/self/fd/0 ]; then echo \"read '$line'\"; else echo 'no input'; fi; "
            "echo warning >&2");
        launch.input = row.input;
        launch.input_text = row.text;
        const ChildRun run = run_child(launch, LIMIT);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, "warning\n");
    }

    const TemporaryFolder folder("child-test");
    Launch to_file = shell("pwd; echo oops >&2");
    to_file.working_dir = folder.path().string();
    to_file.out = ChildOutput::file;
    to_file.out_path = (folder.path() / "out.txt").string();
    const ChildRun filed = run_child(to_file, LIMIT);
    EXPECT_EQ(filed.status.text(), "exit code 0");
    EXPECT_EQ(filed.out, "");
    EXPECT_EQ(filed.err, "oops\n");
    // The shell prints its folder with symbolic links resolved, so the expected path has to be
    // canonical too.
    EXPECT_EQ(file_text(folder.path() / "out.txt"),
              std::filesystem::canonical(folder.path()).string() + "\n");

    // A write into a pipe nobody reads: SIGPIPE, or EPIPE where the child starts with it ignored.
    Launch gone = shell("echo lost; echo \"status $?\" >&2");
    gone.out = ChildOutput::reader_gone;
    EXPECT_EQ(run_child(gone, LIMIT).status.text(), "killed by signal 13 (SIGPIPE)");
    // With the signal ignored, the failed echo only returns status 1 and the shell goes on to its
    // second command.
    gone.sigpipe_ignored = true;
    const ChildRun ignored = run_child(gone, LIMIT);
    EXPECT_EQ(ignored.status.text(), "exit code 0");
    // The shell may put its own message about the failed write first, so the comparison starts at
    // "status".
    EXPECT_EQ(ignored.err.substr(ignored.err.find("status")), "status 1\n");
}

// A child that runs on: looked at, written to, signalled, and killed at the time limit.
TEST(ChildProcess, LongRunningChildCanBePolledFedAndSignalled) {
    // exec keeps the process id, so the signal reaches sleep itself. A sleep left behind by a
    // killed shell would hold the output pipes open and delay wait_for's final read.
    Launch launch = shell("echo ready; read -r line; echo \"got $line\"; exec sleep 60");
    launch.input = ChildInput::pipe;
    ChildProcess child(launch);
    // No status means the child still runs; the wait has collected its output meanwhile, and out()
    // keeps growing across calls.
    EXPECT_FALSE(child.wait_for(300ms));
    EXPECT_EQ(child.out(), "ready\n");
    ASSERT_TRUE(child.write_input("x\n"));
    EXPECT_FALSE(child.wait_for(300ms));
    EXPECT_EQ(child.out(), "ready\ngot x\n");
    child.send_signal(SIGTERM);
    const auto status = child.wait_for(LIMIT);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), "killed by signal 15 (SIGTERM)");
    // The parent's end of the input pipe is still open here, so the write is really tried and
    // fails because no reader is left.
    EXPECT_FALSE(child.write_input("late\n")) << "the child has gone; no SIGPIPE here";

    const auto started = std::chrono::steady_clock::now();
    const ChildRun slow = run_child(shell("exec sleep 60"), 200ms);
    EXPECT_TRUE(slow.timed_out);
    EXPECT_EQ(slow.status.text(), "killed by signal 9 (SIGKILL)");
    // Far below the 60 seconds of sleep, so it was the limit that ended the run.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

// However the test ends, the child does not outlive the object.
TEST(ChildProcess, IsKilledAndReapedWhenTheObjectGoes) {
    pid_t pid = -1;
    {
        ChildProcess child(shell("exec sleep 60"));
        pid = child.pid();
        // Signal 0 delivers nothing and only checks that the process exists.
        ASSERT_EQ(kill(pid, 0), 0);
    }
    // An ended child that nobody has waited for would still be found here, so this shows reaping
    // as well as killing.
    EXPECT_NE(kill(pid, 0), 0) << "process " << pid << " still exists";
}

}  // namespace
