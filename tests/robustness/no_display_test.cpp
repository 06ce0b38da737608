// With no display to open a window on and no video driver named, each window program says so
// in one line and fails, instead of drawing its pages as characters into the terminal or into
// a driver that shows them to nobody, and waiting there for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "console_run.h"
#include "page_capture.h"
#include "virtual_display.h"
#include "window_programs.h"

namespace {

struct NoDisplay {
    const char* name;
    const char* display;  // "-DISPLAY" to leave it unset
};

const NoDisplay NO_DISPLAYS[] = {
    {"DISPLAY unset", "-DISPLAY"},
    {"DISPLAY empty", "DISPLAY="},
    {"no server on :77", "DISPLAY=:77"},
    {"an unknown host", "DISPLAY=nohost:0"},
};

TEST(WindowPrograms, NoDisplayAndNoDriverNamedIsAClearFailure) {
    for (const WindowProgram& program : WINDOW_PROGRAMS) {
        for (const NoDisplay& case_ : NO_DISPLAYS) {
            SCOPED_TRACE(std::string(program.name) + ", " + case_.name);
            // A terminal type is set: without one the text-mode drivers fail on their own.
            const ProgramRun run =
                run_program(program.path, Input::at_end_of_file, nullptr,
                            {case_.display, "-SDL_VIDEODRIVER", "-WAYLAND_DISPLAY", "TERM=xterm"});
            EXPECT_EQ(run.exit_status, 1) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                      std::string(program.name) + ": there is no display to open the window on\n");
        }
    }
}

}  // namespace

namespace {

// The other side: with a display and no driver named, SDL's own choice is used and the pages are
// those of the headless run.
TEST(WindowPrograms, DisplayAndNoDriverNamedOpensTheWindow) {
    const TemporaryFolder scratch("robustness-display");
    const VirtualDisplay display(XVFB_PATH, (scratch.path() / "xvfb.log").string(),
                                 std::chrono::seconds(30));
    for (const WindowProgram& program : WINDOW_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const std::vector<std::string> script(static_cast<std::size_t>(program.waits), "key");
        const CaptureRun reference = run_captured(program.path, script, program.working_dir);
        ASSERT_EQ(reference.exit_status, 0) << reference.err;

        const TemporaryFolder capture("robustness-capture");
        const TemporaryFolder fresh("robustness-run");
        std::string script_text;
        for (const std::string& token : script) {
            script_text += (script_text.empty() ? "" : ",") + token;
        }
        const std::string lsan = std::getenv("LSAN_OPTIONS") != nullptr
                                     ? std::string(std::getenv("LSAN_OPTIONS")) + ":"
                                     : std::string();
        ChildProcess child(
            Launch{{program.path},
                   {"DISPLAY=" + display.name(),
                    "SDL_VIDEODRIVER=", std::string("LD_PRELOAD=") + PAGE_CAPTURE_PRELOAD,
                    "CAPTURE_DIR=" + capture.path().string(), "CAPTURE_SCRIPT=" + script_text,
                    "LSAN_OPTIONS=" + lsan + "suppressions=" + LEAK_SUPPRESSIONS},
                   *program.working_dir != '\0' ? program.working_dir : fresh.path().string(),
                   "/dev/null",
                   (scratch.path() / "program.err").string()});
        const auto status = child.wait_for(std::chrono::seconds(60));
        ASSERT_TRUE(status) << "still running";
        EXPECT_EQ(*status, 0) << file_text((scratch.path() / "program.err").string());
        for (std::size_t i = 0; i < reference.pages.size(); ++i) {
            const std::string page =
                (capture.path() / ("page-00" + std::to_string(i + 1) + ".png")).string();
            ASSERT_TRUE(std::filesystem::exists(page)) << page;
            EXPECT_EQ(read_png(page).rgb, reference.pages[i].rgb) << "page " << i + 1;
        }
    }
}

}  // namespace
