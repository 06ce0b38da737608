// SIGINT and SIGTERM end a window program by their default action while it waits, as they end
// any program: they are not the window's close request, which only turns the page.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "file_text.h"
#include "page_capture.h"
#include "program.h"
#include "temporary_folder.h"

using namespace std::chrono_literals;

namespace {

// Long enough for the slowest configuration to draw its first page; only a guard against a hang.
constexpr auto FIRST_WAIT_LIMIT = 60s;
constexpr auto SIGNAL_LIMIT = 1s;
constexpr auto POLL_INTERVAL = 10ms;

struct Interrupt {
    const char* name;
    int signal;
};

const Interrupt INTERRUPTS[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};

// A window program that waits on its first page until something outside ends it: the capture
// tool's "hold" answer, its log in capture_dir. argv runs the program (a shell may stand first).
class HeldProgram {
public:
    HeldProgram(const Program& program, std::vector<std::string> argv) {
        Launch launch;
        launch.argv = std::move(argv);
        launch.set_env = preload_environment({PAGE_CAPTURE_PRELOAD});
        launch.set_env.insert(launch.set_env.end(),
                              {"SDL_VIDEODRIVER=dummy", "CAPTURE_DIR=" + capture_.path().string(),
                               "CAPTURE_SCRIPT=hold"});
        launch.working_dir = *program.run_dir != '\0' ? program.run_dir : run_.path().string();
        child_.emplace(launch);
    }

    ChildProcess& child() { return *child_; }
    std::string log() const { return file_text(capture_.path() / "events.log"); }

    // The log once it records the first wait, or "" if the program never gets there.
    std::string log_at_first_wait() {
        const auto deadline = std::chrono::steady_clock::now() + FIRST_WAIT_LIMIT;
        while (std::chrono::steady_clock::now() < deadline && !child_->wait_for(0ms)) {
            std::string text = log();
            if (text.ends_with("wait\n")) {
                return text;
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        return "";
    }

private:
    TemporaryFolder capture_{"robustness-interrupt"};
    TemporaryFolder run_{"robustness-run"};
    std::optional<ChildProcess> child_;
};

TEST(WindowPrograms, InterruptsEndTheWaitingProgram) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        for (const Interrupt& interrupt : INTERRUPTS) {
            SCOPED_TRACE(std::string(program.name) + ", " + interrupt.name);
            HeldProgram held(program, {program.binary});
            const std::string log = held.log_at_first_wait();
            ASSERT_NE(log, "") << "the program never waited on its first page:\n"
                               << held.child().err();

            held.child().send_signal(interrupt.signal);
            const std::optional<WaitStatus> status = held.child().wait_for(SIGNAL_LIMIT);
            ASSERT_TRUE(status) << "still running after the signal";
            EXPECT_TRUE(status->signalled() && status->signal() == interrupt.signal)
                << status->text();
            EXPECT_EQ(held.log(), log) << "something happened after the signal";
        }
    }
}

// What totient_plot prints on its first page is on standard output before it waits there: a
// signal that ends the wait loses none of it.
TEST(WindowPrograms, TotientPlotOutputSurvivesASignalDuringTheWait) {
    const Program& program = program_named("totient_plot");
    const CaptureRun reference = run_captured(program.binary, answers_of(program), program.run_dir);
    ASSERT_EQ(reference.status.text(), "exit code 0") << reference.err;
    // The factor pairs of 2 to 100, without a line break after them.
    ASSERT_EQ(reference.out.size(), 909U);
    const Interrupt endings[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    for (const Interrupt& ending : endings) {
        SCOPED_TRACE(ending.name);
        HeldProgram held(program, {program.binary});
        ASSERT_NE(held.log_at_first_wait(), "") << "the program never waited:\n"
                                                << held.child().err();
        held.child().send_signal(ending.signal);
        const std::optional<WaitStatus> status = held.child().wait_for(SIGNAL_LIMIT);
        ASSERT_TRUE(status) << "still running after the signal";
        EXPECT_TRUE(status->signalled() && status->signal() == ending.signal) << status->text();
        EXPECT_EQ(held.child().out(), reference.out);
    }
}

// Started with SIGINT ignored, as a shell starts a command put in the background, a program
// keeps ignoring it; SIGTERM still ends it.
TEST(WindowPrograms, AnInterruptIgnoredAtStartStaysIgnored) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        HeldProgram held(program, {"/bin/sh", "-c", "trap '' INT; exec \"$0\"", program.binary});
        ASSERT_NE(held.log_at_first_wait(), "") << "the program never waited:\n"
                                                << held.child().err();

        held.child().send_signal(SIGINT);
        EXPECT_FALSE(held.child().wait_for(SIGNAL_LIMIT)) << "ended by an ignored SIGINT";
        held.child().send_signal(SIGTERM);
        const std::optional<WaitStatus> status = held.child().wait_for(SIGNAL_LIMIT);
        ASSERT_TRUE(status) << "still running after SIGTERM";
        EXPECT_TRUE(status->signalled() && status->signal() == SIGTERM) << status->text();
    }
}

}  // namespace
