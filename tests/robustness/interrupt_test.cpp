// SIGINT and SIGTERM end a window program by their default action while it waits, as they end
// any program: they are not the window's close request, which only turns the page.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "page_capture.h"
#include "window_programs.h"

namespace {

using std::chrono::milliseconds;

// Long enough for the slowest configuration to draw its first page; only a guard against a hang.
const milliseconds FIRST_WAIT_LIMIT{60000};
const milliseconds SIGNAL_LIMIT{1000};
const milliseconds POLL_INTERVAL{10};

struct Interrupt {
    const char* name;
    int signal;
};

const Interrupt INTERRUPTS[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};

// The capture's log once it records the first wait, or "" if the program never gets there.
std::string log_at_first_wait(ChildProcess& program, const std::string& log_path) {
    const auto deadline = std::chrono::steady_clock::now() + FIRST_WAIT_LIMIT;
    while (std::chrono::steady_clock::now() < deadline && !program.wait_for(milliseconds(0))) {
        std::string log = file_text(log_path);
        if (log.ends_with("wait\n")) {
            return log;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return "";
}

// The capture's environment for a program that waits on its first page until a signal comes.
std::vector<std::string> holding_environment(const TemporaryFolder& capture) {
    return {"SDL_VIDEODRIVER=dummy", std::string("LD_PRELOAD=") + PAGE_CAPTURE_PRELOAD,
            "CAPTURE_DIR=" + capture.path().string(), "CAPTURE_SCRIPT=hold"};
}

std::string describe(int status) {
    return WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                             : "killed by signal " + std::to_string(WTERMSIG(status));
}

TEST(WindowPrograms, InterruptsEndTheWaitingProgram) {
    for (const WindowProgram& program : WINDOW_PROGRAMS) {
        for (const Interrupt& interrupt : INTERRUPTS) {
            SCOPED_TRACE(std::string(program.name) + ", " + interrupt.name);
            const TemporaryFolder capture("robustness-interrupt");
            const TemporaryFolder fresh("robustness-run");
            const std::string working_dir =
                *program.working_dir != '\0' ? program.working_dir : fresh.path().string();
            ChildProcess child(
                Launch{{program.path},
                       {"SDL_VIDEODRIVER=dummy", std::string("LD_PRELOAD=") + PAGE_CAPTURE_PRELOAD,
                        "CAPTURE_DIR=" + capture.path().string(), "CAPTURE_SCRIPT=hold"},
                       working_dir});
            const std::string log_path = (capture.path() / "events.log").string();
            const std::string log = log_at_first_wait(child, log_path);
            ASSERT_NE(log, "") << "the program never waited on its first page";

            ASSERT_EQ(kill(child.pid(), interrupt.signal), 0);
            ASSERT_TRUE(child.wait_for(SIGNAL_LIMIT)) << "still running after the signal";
            const int status = child.raw_status().value();
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == interrupt.signal)
                << describe(status);
            EXPECT_EQ(file_text(log_path), log) << "something happened after the signal";
        }
    }
}

// Started with SIGINT ignored, as a shell starts a command put in the background, a program
// keeps ignoring it; SIGTERM still ends it.
TEST(WindowPrograms, AnInterruptIgnoredAtStartStaysIgnored) {
    for (const WindowProgram& program : WINDOW_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const TemporaryFolder capture("robustness-interrupt");
        const TemporaryFolder fresh("robustness-run");
        const std::string working_dir =
            *program.working_dir != '\0' ? program.working_dir : fresh.path().string();
        ChildProcess child(Launch{{"/bin/sh", "-c", "trap '' INT; exec \"$0\"", program.path},
                                  holding_environment(capture),
                                  working_dir});
        const std::string log_path = (capture.path() / "events.log").string();
        ASSERT_NE(log_at_first_wait(child, log_path), "") << "the program never waited";

        ASSERT_EQ(kill(child.pid(), SIGINT), 0);
        EXPECT_FALSE(child.wait_for(SIGNAL_LIMIT)) << "ended by an ignored SIGINT";
        ASSERT_EQ(kill(child.pid(), SIGTERM), 0);
        ASSERT_TRUE(child.wait_for(SIGNAL_LIMIT)) << "still running after SIGTERM";
        const int status = child.raw_status().value();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << describe(status);
    }
}

}  // namespace
