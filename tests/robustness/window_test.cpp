#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_run.h"
#include "page_capture.h"
#include "window_programs.h"

namespace {

CaptureRun run_with(const WindowProgram& program, const std::vector<std::string>& script) {
    return run_captured(program.path, script, program.working_dir);
}

std::vector<std::string> repeated(const std::string& token, int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), token);
}

void expect_same_run(const CaptureRun& run, const CaptureRun& reference) {
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.events, reference.events);
    ASSERT_EQ(run.pages.size(), reference.pages.size());
    for (std::size_t i = 0; i < run.pages.size(); ++i) {
        EXPECT_EQ(run.pages[i].rgb, reference.pages[i].rgb)
            << "page " << i + 1 << ": " << describe_differences(run.pages[i], reference.pages[i]);
    }
    EXPECT_EQ(run.out, reference.out);
}

// Every wait starts with a queue full of events that must not end it, with one key press as the
// last event: the wait passes over all of them, ends on the key, and the pages do not change.
TEST(WindowPrograms, FullEventQueueBeforeTheKey) {
    for (const auto& program : WINDOW_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference = run_with(program, repeated("key", program.waits));
        ASSERT_EQ(reference.exit_status, 0) << reference.err;
        expect_same_run(run_with(program, repeated("flood", program.waits)), reference);
    }
}

// A key pressed while the first page is still being drawn is already queued when the first wait
// begins, so that wait ends at once; the program goes on exactly as if the key came later.
TEST(WindowPrograms, KeyPressedBeforeThePageIsFinished) {
    for (const auto& program : WINDOW_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference = run_with(program, repeated("key", program.waits));
        std::vector<std::string> script = repeated("key", program.waits);
        script.front() = "queued";
        expect_same_run(run_with(program, script), reference);
    }
}

TEST(WindowPrograms, NoDisplayIsAClearFailure) {
    for (const auto& program : WINDOW_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = run_program(program.path, Input::at_end_of_file, nullptr,
                                           {"-DISPLAY", "SDL_VIDEODRIVER=x11"});
        EXPECT_NE(run.exit_status, 0);
        EXPECT_LT(run.exit_status, 128) << "ended by a signal";
        EXPECT_EQ(run.out, "");
        const std::string prefix = std::string(program.name) + ": cannot initialise SDL video: ";
        EXPECT_TRUE(run.err.starts_with(prefix)) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

// The factorisations totient_plot prints are lost on a full device: the pages are still shown,
// and the run ends with status 1 and says why instead of reporting success.
TEST(WindowPrograms, TotientPlotReportsLostOutput) {
    const TemporaryFolder pages("robustness-pages");
    const ProgramRun run =
        run_program(TOTIENT_PLOT_PATH, Input::at_end_of_file, "/dev/full",
                    {"SDL_VIDEODRIVER=dummy", std::string("LD_PRELOAD=") + PAGE_CAPTURE_PRELOAD,
                     "CAPTURE_DIR=" + pages.path().string(), "CAPTURE_SCRIPT=key,key"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "totient_plot: could not write the output: No space left on device\n");
}

}  // namespace
