// With no display to open a window on and no video driver named, each window program says so
// in one line and fails, instead of drawing its pages as characters into the terminal or into
// a driver that shows them to nobody, and waiting there for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_run.h"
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
