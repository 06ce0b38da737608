// With no display to open a window on and no video driver named, each window program says so
// in one line and fails, instead of drawing its pages as characters into the terminal or into
// a driver that shows them to nobody, and waiting there for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "temporary_folder.h"
#include "virtual_display.h"

using namespace std::chrono_literals;

namespace {

// Far more than the few milliseconds the failure takes; only a guard against a program that
// waits for a key on a driver nobody sees.
constexpr auto FAILURE_LIMIT = 20s;

struct NoDisplay {
    const char* name;
    const char* display;  // nullptr to leave DISPLAY unset
};

const NoDisplay NO_DISPLAYS[] = {
    {"DISPLAY unset", nullptr},
    {"DISPLAY empty", ""},
    {"no server on :77", ":77"},
    {"an unknown host", "nohost:0"},
};

TEST(WindowPrograms, NoDisplayAndNoDriverNamedIsAClearFailure) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        for (const NoDisplay& no_display : NO_DISPLAYS) {
            SCOPED_TRACE(std::string(program.name) + ", " + no_display.name);
            Launch launch;
            launch.argv = {program.binary};
            launch.working_dir = program.run_dir;
            // A terminal type is set: without one the text-mode drivers fail on their own.
            launch.set_env = {"TERM=xterm"};
            launch.unset_env = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
            if (no_display.display == nullptr) {
                launch.unset_env.emplace_back("DISPLAY");
            } else {
                launch.set_env.push_back(std::string("DISPLAY=") + no_display.display);
            }
            const ChildRun run = run_child(launch, FAILURE_LIMIT);
            EXPECT_EQ(run.status.text(), "exit code 1") << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                      std::string(program.name) + ": there is no display to open the window on\n");
        }
    }
}

// Each driver that shows no window is refused when SDL picks it by itself, one by one; a driver
// of another name is started, and here, with no display, fails to start.
TEST(WindowPrograms, EveryDriverWithoutAWindowIsRefusedWhenSdlPicksIt) {
    struct Chosen {
        const char* driver;
        const char* message;  // what follows "PROGRAM: " on standard error
    };
    const Chosen CHOSEN[] = {
        {"caca", "there is no display to open the window on\n"},
        {"aalib", "there is no display to open the window on\n"},
        {"offscreen", "there is no display to open the window on\n"},
        {"dummy", "there is no display to open the window on\n"},
        {"x11", "cannot initialise SDL video: "},
    };
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        for (const Chosen& chosen : CHOSEN) {
            SCOPED_TRACE(std::string(program.name) + ", " + chosen.driver);
            Launch launch;
            launch.argv = {program.binary};
            launch.working_dir = program.run_dir;
            launch.set_env = preload_environment({SDL_FAULTS});
            launch.set_env.push_back(std::string("SDL_FAULT=chooses:") + chosen.driver);
            launch.unset_env = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
            const ChildRun run = run_child(launch, FAILURE_LIMIT);
            EXPECT_EQ(run.status.text(), "exit code 1") << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(run.err.starts_with(std::string(program.name) + ": " + chosen.message))
                << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
    }
}

// The other side: with a display and no driver named, SDL's own choice is used and the pages are
// those of the headless run.
TEST(WindowPrograms, DisplayAndNoDriverNamedOpensTheWindow) {
    const TemporaryFolder scratch("robustness-display");
    const VirtualDisplay display(XVFB_PATH, (scratch.path() / "xvfb.log").string(), 30s);
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference =
            run_captured(program.binary, answers_of(program), program.run_dir);
        ASSERT_EQ(reference.status.text(), "exit code 0") << reference.err;

        // The capture tool names the dummy driver; an empty name is no driver named.
        CaptureRequest request{program.binary,
                               answers_of(program),
                               program.run_dir,
                               "",
                               {},
                               "",
                               display.program_environment()};
        request.set_env.emplace_back("SDL_VIDEODRIVER=");
        const CaptureRun run = run_captured(request);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.events, reference.events);
        ASSERT_EQ(run.pages.size(), reference.pages.size());
        for (std::size_t i = 0; i < run.pages.size(); ++i) {
            EXPECT_TRUE(
                same_page(run.pages[i], reference.pages[i], "page-" + std::to_string(i + 1)));
        }
    }
}

}  // namespace
