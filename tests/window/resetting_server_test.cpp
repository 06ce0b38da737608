// The window programs on an X server that resets each time its last client leaves, as xvfb-run
// starts Xvfb, with no other client: a program connecting while the server resets is refused,
// so each moment at which a program would hold no connection to it could fail a run. Every run
// must open its window and go through the waits of a headless run, whether SDL chooses its
// driver or the user names X11's; a few runs each, each on a server of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "page_capture.h"
#include "program.h"
#include "temporary_folder.h"
#include "virtual_display.h"

using namespace std::chrono_literals;

namespace {

constexpr int RUNS = 5;
constexpr auto SERVER_LIMIT = 30s;

// The driver named in SDL_VIDEODRIVER: none (SDL chooses, after the program's display probe),
// or X11's.
class ResettingServer : public testing::TestWithParam<std::tuple<Program, std::string>> {};

TEST_P(ResettingServer, EveryRunOpensItsWindow) {
    const auto& [program, driver] = GetParam();
    const CaptureRun headless = run_captured(program.binary, answers_of(program), program.run_dir);
    ASSERT_EQ(headless.status.text(), "exit code 0") << headless.err;
    for (int run_number = 1; run_number <= RUNS; ++run_number) {
        SCOPED_TRACE("run " + std::to_string(run_number));
        const TemporaryFolder scratch("window-reset");
        const VirtualDisplay display(XVFB_PATH, (scratch.path() / "xvfb.log").string(),
                                     SERVER_LIMIT, ServerReset::after_last_client);
        // The capture answers the waits; it names the dummy driver unless told otherwise.
        CaptureRequest request{program.binary,
                               answers_of(program),
                               program.run_dir,
                               "",
                               {},
                               "",
                               display.program_environment()};
        request.set_env.push_back("SDL_VIDEODRIVER=" + driver);
        const CaptureRun run = run_captured(request);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.events, headless.events);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ResettingServer,
                         testing::Combine(testing::ValuesIn(programs_of_kind(ProgramKind::window)),
                                          testing::Values(std::string(), std::string("x11"))),
                         [](const testing::TestParamInfo<ResettingServer::ParamType>& param_info) {
                             const std::string& driver = std::get<1>(param_info.param);
                             return std::string(std::get<0>(param_info.param).name) + "_" +
                                    (driver.empty() ? "driver_chosen" : "driver_" + driver);
                         });

}  // namespace
