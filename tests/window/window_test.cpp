// Runs the window programs for real, each in an X window on a virtual display of its own.
// The window must show, pixel for pixel, each page that the program presents headless before a
// wait; the program must run on the SDL 1.2 it is meant to, on one thread; and it must end with
// status 0 on exactly its last answer: as many key presses, or as many close requests from the
// window's close button, as it has waits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "file_text.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "sdl12_runtime.h"
#include "virtual_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Every wait below polls and goes on as soon as what it waits for has happened; the limits are
// only there for a program that never gets there, and are generous for a loaded machine and
// the sanitizer build.
constexpr auto SERVER_LIMIT = 30s;
constexpr auto TOOL_LIMIT = 20s;
constexpr auto WINDOW_LIMIT = 30s;
constexpr auto PAGE_LIMIT = 30s;
constexpr auto EXIT_LIMIT = 30s;
constexpr auto POLL_INTERVAL = 100ms;
// How long a program must go on running before it gets its next answer, to show that it is
// waiting for it rather than on its way out.
constexpr auto SETTLE_TIME = 750ms;

// What ends each wait: a key press from the keyboard, or the close request that a window
// manager's close button sends.
enum class Answer : std::uint8_t { key, close_request };

const char* answer_name(Answer answer) {
    return answer == Answer::key ? "keys" : "close_requests";
}

// For GoogleTest's messages, which otherwise show the parameters as raw bytes.
void PrintTo(Answer answer, std::ostream* out) {
    *out << answer_name(answer);
}

// The page on show at each wait of a headless run: the last one presented before it.
std::vector<Page> pages_at_waits(const CaptureRun& run) {
    std::vector<Page> shown;
    std::size_t presented = 0;
    for (const std::string& event : run.events) {
        if (event == "present") {
            ++presented;
        } else if (event == "wait" && presented > 0 && presented <= run.pages.size()) {
            shown.push_back(run.pages[presented - 1]);
        }
    }
    return shown;
}

// A command run to its end (killed after limit), its output captured.
ChildRun run_tool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  std::chrono::milliseconds limit) {
    Launch launch;
    launch.argv = argv;
    launch.set_env = environment;
    return run_child(launch, limit);
}

class RealWindow : public testing::TestWithParam<std::tuple<Program, Answer>> {
protected:
    void SetUp() override {
        for (const char* tool : {XVFB_PATH, XDOTOOL_PATH, IMPORT_PATH}) {
            ASSERT_EQ(access(tool, X_OK), 0)
                << tool
                << " cannot be run; scripts/install-deps.sh installs xvfb, xdotool "
                   "and imagemagick";
        }
        display_.emplace(XVFB_PATH, (scratch_.path() / "xvfb.log").string(), SERVER_LIMIT);
    }

    std::vector<std::string> x_environment() const { return {"DISPLAY=" + display_->name()}; }

    // The program's own: the display's, with SDL's X11 driver.
    std::vector<std::string> program_environment() const {
        std::vector<std::string> environment = display_->program_environment();
        environment.emplace_back("SDL_VIDEODRIVER=x11");
        return environment;
    }

    ChildRun x_tool(const std::vector<std::string>& argv) const {
        return run_tool(argv, x_environment(), TOOL_LIMIT);
    }

    // What the program and the X server have said so far, for failure messages.
    std::string program_log() const {
        return "\n--- standard error of the program:\n" +
               file_text(scratch_.path() / "program.err") + "\n--- log of the X server:\n" +
               file_text(scratch_.path() / "xvfb.log");
    }

    // The id of the program's window once it is mapped. SDL puts the process id on its window,
    // and with no window manager the window is viewable as soon as it is mapped.
    testing::AssertionResult find_window(ChildProcess& program, std::string& window) {
        const auto deadline = std::chrono::steady_clock::now() + WINDOW_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto status = program.wait_for(0ms)) {
                return testing::AssertionFailure()
                       << "the program ended with " << status->text()
                       << " before its window was mapped" << program_log();
            }
            const ChildRun search = x_tool(
                {XDOTOOL_PATH, "search", "--onlyvisible", "--pid", std::to_string(program.pid())});
            std::istringstream ids(search.out);
            if (search.status.exited() && search.status.exit_code() == 0 &&
                std::getline(ids, window) && !window.empty()) {
                return testing::AssertionSuccess();
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        return testing::AssertionFailure() << "no window of the program was mapped within "
                                           << WINDOW_LIMIT.count() << " s" << program_log();
    }

    // Screenshots the window until it shows expected. On failure the comparison of the last
    // screenshot with the expected page says what differs and keeps both pictures.
    testing::AssertionResult wait_for_page(ChildProcess& program, const std::string& window,
                                           const Page& expected, const std::string& label) {
        const std::string shot = (scratch_.path() / "screenshot.png").string();
        std::optional<Page> last;
        std::string last_problem = "no screenshot was taken";
        const auto deadline = std::chrono::steady_clock::now() + PAGE_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto status = program.wait_for(0ms)) {
                return testing::AssertionFailure() << "the program ended with " << status->text()
                                                   << " before showing " << label << program_log();
            }
            fs::remove(shot);
            const ChildRun import =
                x_tool({IMPORT_PATH, "-silent", "-window", window, "PNG24:" + shot});
            if (!import.status.exited() || import.status.exit_code() != 0 || !fs::exists(shot)) {
                last_problem = "import ended with " + import.status.text() + ": " + import.err;
            } else {
                try {
                    last = read_png(shot);
                    if (last->width == expected.width && last->height == expected.height &&
                        last->rgb == expected.rgb) {
                        return testing::AssertionSuccess();
                    }
                    last_problem.clear();
                } catch (const std::runtime_error& error) {
                    last_problem = error.what();
                }
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << "the window did not show " << label << " within " << PAGE_LIMIT.count()
                << " s; ";
        if (last && last_problem.empty()) {
            failure << "last screenshot against the headless page: "
                    << same_page(*last, expected, label).message();
        } else {
            failure << last_problem;
        }
        return failure << program_log();
    }

    testing::AssertionResult send(Answer answer, const std::string& window) {
        std::vector<std::vector<std::string>> commands;
        if (answer == Answer::key) {
            // The key goes to the window with the input focus, as a real one does.
            commands = {{XDOTOOL_PATH, "windowfocus", "--sync", window},
                        {XDOTOOL_PATH, "key", "space"}};
        } else {
            commands = {{SEND_CLOSE_PATH, window}};
        }
        for (const std::vector<std::string>& command : commands) {
            // The programs' environment, because send_close is built here, with the sanitizers
            // in their build.
            const ChildRun run = run_tool(command, program_environment(), TOOL_LIMIT);
            if (!run.status.exited() || run.status.exit_code() != 0) {
                return testing::AssertionFailure()
                       << command.front() << " " << command.at(1) << " ended with "
                       << run.status.text() << ": " << run.err;
            }
        }
        return testing::AssertionSuccess();
    }

    const fs::path& scratch() const { return scratch_.path(); }

private:
    TemporaryFolder scratch_{"window-test"};  // logs, screenshots and the programs' working folder
    std::optional<VirtualDisplay> display_;
};

TEST_P(RealWindow, ShowsEachPageAndEndsOnItsLastAnswer) {
    const auto& [program, answer] = GetParam();
    const int waits = waits_of(program);
    const CaptureRun headless = run_captured(program.binary, answers_of(program), program.run_dir);
    ASSERT_EQ(headless.status.text(), "exit code 0") << headless.err;
    const std::vector<Page> expected = pages_at_waits(headless);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(waits));

    fs::path working_dir = program.run_dir;
    if (working_dir.empty()) {
        working_dir = scratch() / "run";
        fs::create_directory(working_dir);
    }
    Launch launch;
    launch.argv = {program.binary};
    launch.set_env = program_environment();
    launch.working_dir = working_dir.string();
    launch.out = ChildOutput::file;
    launch.out_path = (scratch() / "program.out").string();
    launch.err = ChildOutput::file;
    launch.err_path = (scratch() / "program.err").string();
    ChildProcess child(launch);
    std::string window;
    ASSERT_TRUE(find_window(child, window));

    for (int wait = 1; wait <= waits; ++wait) {
        const std::string label = "page-at-wait-" + std::to_string(wait);
        ASSERT_TRUE(
            wait_for_page(child, window, expected[static_cast<std::size_t>(wait - 1)], label));
        if (wait == 1) {
            EXPECT_TRUE(runs_on_expected_sdl12_with_one_thread(child.pid()));
        }
        std::this_thread::sleep_for(SETTLE_TIME);
        const auto early = child.wait_for(0ms);
        ASSERT_FALSE(early) << "the program ended with " << early->text() << " after " << wait - 1
                            << " of its " << waits << " answers" << program_log();
        ASSERT_TRUE(send(answer, window)) << "answer " << wait;
    }

    const auto status = child.wait_for(EXIT_LIMIT);
    ASSERT_TRUE(status) << "the program still runs " << EXIT_LIMIT.count()
                        << " s after its last answer" << program_log();
    EXPECT_EQ(status->text(), "exit code 0") << program_log();
    EXPECT_EQ(file_text(scratch() / "program.out"), headless.out);
}

INSTANTIATE_TEST_SUITE_P(Programs, RealWindow,
                         testing::Combine(testing::ValuesIn(programs_of_kind(ProgramKind::window)),
                                          testing::Values(Answer::key, Answer::close_request)),
                         [](const testing::TestParamInfo<RealWindow::ParamType>& param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_" +
                                    answer_name(std::get<1>(param_info.param));
                         });

}  // namespace
