#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"

namespace {

CaptureRun run_with(const Program& program, const std::vector<std::string>& script) {
    return run_captured(program.binary, script, program.run_dir);
}

// The same run with one of the faults of sdl_faults.cpp made.
CaptureRun run_with_fault(const Program& program, const std::string& fault) {
    CaptureRequest request{program.binary, answers_of(program), program.run_dir, "", {}, "", {}};
    request.preload_first = {SDL_FAULTS};
    request.set_env = {"SDL_FAULT=" + fault};
    return run_captured(request);
}

void expect_same_run(const CaptureRun& run, const CaptureRun& reference) {
    EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
    EXPECT_EQ(run.events, reference.events);
    ASSERT_EQ(run.pages.size(), reference.pages.size());
    for (std::size_t i = 0; i < run.pages.size(); ++i) {
        EXPECT_TRUE(same_page(run.pages[i], reference.pages[i], "page-" + std::to_string(i + 1)));
    }
    EXPECT_EQ(run.out, reference.out);
}

// Every wait starts with a queue full of events that must not end it, with one key press as the
// last event: the wait passes over all of them, ends on the key, and the pages do not change.
TEST(WindowPrograms, FullEventQueueBeforeTheKey) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference = run_with(program, answers_of(program));
        ASSERT_EQ(reference.status.text(), "exit code 0") << reference.err;
        ASSERT_EQ(reference.events, events_of(program));
        expect_same_run(run_with(program, answers_of(program, "flood")), reference);
    }
}

// A key pressed while the first page is still being drawn is already queued when the first wait
// begins, so that wait ends at once; the program goes on exactly as if the key came later.
TEST(WindowPrograms, KeyPressedBeforeThePageIsFinished) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference = run_with(program, answers_of(program));
        std::vector<std::string> script = answers_of(program);
        script.front() = "queued";
        expect_same_run(run_with(program, script), reference);
    }
}

// SDL_Init itself fails without a display for the x11 driver.
TEST(WindowPrograms, NoDisplayIsAClearFailure) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        Launch launch;
        launch.argv = {program.binary};
        launch.set_env = {"SDL_VIDEODRIVER=x11"};
        launch.unset_env = {"DISPLAY"};
        launch.working_dir = program.run_dir;
        const ChildRun run = run_child(launch, std::chrono::seconds(60));
        EXPECT_EQ(run.status.text(), "exit code 1");
        EXPECT_EQ(run.out, "");
        const std::string prefix = std::string(program.name) + ": cannot initialise SDL video: ";
        EXPECT_TRUE(run.err.starts_with(prefix)) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

// With SDL initialised but no video mode to be had, the program says so in one line and ends
// with exit code 1 before it draws or presents anything.
TEST(WindowPrograms, NoVideoModeIsAClearFailure) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun run = run_with_fault(program, "set_video_mode_fails");
        EXPECT_EQ(run.status.text(), "exit code 1");
        EXPECT_TRUE(run.events.empty());
        EXPECT_TRUE(run.pages.empty());
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(program.name) +
                               ": cannot open an 800x600 window: no video mode (a failure made "
                               "by the test)\n");
    }
}

// An error from SDL_WaitEvent ends that wait: each wait calls it once, instead of asking again
// and again, and the program goes on to its end with the pages it presents otherwise.
TEST(WindowPrograms, AnErrorWhileWaitingEndsTheWait) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference = run_with(program, answers_of(program));
        const CaptureRun run = run_with_fault(program, "wait_event_fails");
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.err, "sdl_faults: SDL_WaitEvent called " + std::to_string(waits_of(program)) +
                               " times\n");
        ASSERT_EQ(run.pages.size(), reference.pages.size());
        for (std::size_t i = 0; i < run.pages.size(); ++i) {
            EXPECT_TRUE(
                same_page(run.pages[i], reference.pages[i], "page-" + std::to_string(i + 1)));
        }
    }
}

// On a video surface that is truly double-buffered the page cannot live in the video surface,
// whose content a flip replaces: the program draws into a surface of its own and presents by
// copying it and flipping the video surface. Each page is the one presented otherwise, even
// matrix_powers' second, drawn on from the first after it was flipped.
TEST(WindowPrograms, DoubleBufferedVideoSurface) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun reference = run_with(program, answers_of(program));
        expect_same_run(run_with_fault(program, "double_buffered"), reference);
    }
}

// The factorisations totient_plot prints are lost on a full device: the pages are still shown,
// and the run ends with exit code 1 and says why instead of reporting success.
TEST(WindowPrograms, TotientPlotReportsLostOutput) {
    const Program& program = program_named("totient_plot");
    CaptureRequest request{program.binary, answers_of(program), program.run_dir, "", {}, "", {}};
    request.out_path = "/dev/full";
    const CaptureRun run = run_captured(request);
    EXPECT_EQ(run.status.text(), "exit code 1");
    EXPECT_EQ(run.events, events_of(program));
    EXPECT_EQ(run.err, "totient_plot: could not write the output: No space left on device\n");
}

}  // namespace
