// A display that takes the connection and never answers holds SDL while it picks its driver; the
// program gives up after the probe's limit of 10 s and says so in one line. It costs the whole
// limit, so it runs for one program and in one configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"
#include "page_capture.h"
#include "program.h"

using namespace std::chrono_literals;

namespace {

// Well past the probe's 10 s; only a guard against a program that waits for ever.
constexpr auto HANG_LIMIT = 60s;

TEST(WindowPrograms, ADisplayThatNeverAnswersIsGivenUpOn) {
    const Program& program = program_named("totient_plot");
    Launch launch;
    launch.argv = {program.binary};
    launch.set_env = preload_environment({SDL_FAULTS});
    launch.set_env.emplace_back("SDL_FAULT=init_never_answers");
    launch.unset_env = {"SDL_VIDEODRIVER"};
    const ChildRun run = run_child(launch, HANG_LIMIT);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status.text(), "exit code 1") << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "totient_plot: the display did not answer within 10 s\n");
}

}  // namespace
