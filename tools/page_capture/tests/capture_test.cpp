// The capture on a real binary: tiny_window presents two pages whose every pixel is known.
#include "page_capture.h"
#include "page_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// White, with four corners and the centre marked.
Page first_page() {
    Page page = filled_page(WHITE);
    set_pixel(page, 0, 0, 0xFF0000);
    set_pixel(page, 799, 0, 0x00FF00);
    set_pixel(page, 0, 599, 0x0000FF);
    set_pixel(page, 799, 599, 0x000000);
    set_pixel(page, 400, 300, 0x123456);
    return page;
}

// Black, with a 400-pixel segment of row 100 and the bottom-right corner marked.
Page second_page() {
    Page page = filled_page(BLACK);
    for (int x = 200; x <= 599; ++x) {
        set_pixel(page, x, 100, 0x00FFFF);
    }
    set_pixel(page, 799, 599, 0xFF00FF);
    return page;
}

const std::vector<std::string> BOTH_PAGES_AND_WAITS{"present", "wait", "present", "wait"};

// How many events SDL's queue holds: 127 in classic SDL 1.2, 128 in sdl12-compat.
int queue_capacity() {
    const CaptureRun run = run_captured(QUEUE_CAPACITY, {});
    if (run.status.shell_status() != 0) {
        throw std::runtime_error("queue_capacity failed (" + run.status.text() + "): " + run.err);
    }
    return std::stoi(run.out);
}

// A "key" or "quit" wait skips the four noise events (key up, motion, button down and up). A
// flood fills every place of the queue but the key's, so one event fewer than the queue holds
// comes before the key. A key queued when the window opens is the first event of the first wait.
TEST(RunCaptured, EveryWaitEndsOnItsEventAndEveryPageIsKept) {
    const std::string flood_skips = std::to_string(queue_capacity() - 1);
    const struct {
        std::vector<std::string> script;
        std::string out;
    } cases[] = {
        {{"key", "key"},
         "wait 1 ended by key after 4 skipped events\nwait 2 ended by key after 4 skipped "
         "events\n"},
        {{"quit", "quit"},
         "wait 1 ended by quit after 4 skipped events\nwait 2 ended by quit after 4 skipped "
         "events\n"},
        {{"flood", "key"},
         "wait 1 ended by key after " + flood_skips +
             " skipped events\nwait 2 ended by key after 4 skipped events\n"},
        {{"key", "flood"},
         "wait 1 ended by key after 4 skipped events\nwait 2 ended by key after " + flood_skips +
             " skipped events\n"},
        {{"queued", "key"},
         "wait 1 ended by key after 0 skipped events\nwait 2 ended by key after 4 skipped "
         "events\n"},
        {{"key", "quit", "key"},
         "wait 1 ended by key after 4 skipped events\nwait 2 ended by quit after 4 skipped "
         "events\n"},
        // "keys" answers every wait that comes, however many.
        {{"keys"},
         "wait 1 ended by key after 4 skipped events\nwait 2 ended by key after 4 skipped "
         "events\n"},
        {{"quit", "keys"},
         "wait 1 ended by quit after 4 skipped events\nwait 2 ended by key after 4 skipped "
         "events\n"},
    };
    for (const auto& row : cases) {
        std::string name;
        for (const std::string& token : row.script) {
            name += token + " ";
        }
        SCOPED_TRACE(name);
        const CaptureRun run = run_captured(TINY_WINDOW, row.script);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.events, BOTH_PAGES_AND_WAITS);
        EXPECT_EQ(run.out, row.out);
        ASSERT_EQ(run.pages.size(), 2u);
        EXPECT_TRUE(same_page(run.pages[0], first_page()));
        EXPECT_TRUE(same_page(run.pages[1], second_page()));
    }
}

TEST(RunCaptured, AWaitBeyondTheScriptStopsTheProgram) {
    const CaptureRun run = run_captured(TINY_WINDOW, {"key"});
    EXPECT_EQ(run.status.text(), "exit code 97");
    const std::vector<std::string> events{"present", "wait", "present", "wait unscripted"};
    EXPECT_EQ(run.events, events);
    EXPECT_EQ(run.out, "wait 1 ended by key after 4 skipped events\n");
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_TRUE(same_page(run.pages[0], first_page()));
    EXPECT_TRUE(same_page(run.pages[1], second_page()));
}

TEST(RunCaptured, KeptFolderHoldsThisRunsPagesOnly) {
    const TemporaryFolder kept("page-capture-kept");
    const fs::path& keep_dir = kept.path();
    // What an earlier run with more pages could have left behind.
    write_png((keep_dir / "page-003.png").string(), filled_page(0x808080));
    std::ofstream(keep_dir / "events.log") << "present\npresent\npresent\n";

    const CaptureRun run = run_captured(TINY_WINDOW, {"key", "key"}, "", keep_dir.string());
    EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
    EXPECT_EQ(run.events, BOTH_PAGES_AND_WAITS);
    EXPECT_EQ(run.pages.size(), 2u);
    EXPECT_TRUE(same_page(read_png((keep_dir / "page-001.png").string()), first_page()));
    EXPECT_TRUE(same_page(read_png((keep_dir / "page-002.png").string()), second_page()));
    EXPECT_FALSE(fs::exists(keep_dir / "page-003.png"));
}

// pwd and cat show where the program runs and what its standard input is.
TEST(RunCaptured, RunsInTheGivenFolderOrAFreshOneWithNoInput) {
    const fs::path working_dir = fs::canonical(::testing::TempDir());
    const CaptureRun in_given = run_captured("/bin/pwd", {}, working_dir.string());
    EXPECT_EQ(in_given.status.text(), "exit code 0") << in_given.err;
    EXPECT_EQ(in_given.out, working_dir.string() + "\n");
    EXPECT_TRUE(in_given.events.empty());
    EXPECT_TRUE(in_given.pages.empty());

    const CaptureRun in_fresh = run_captured("/bin/pwd", {});
    ASSERT_EQ(in_fresh.status.text(), "exit code 0") << in_fresh.err;
    const fs::path fresh_dir = in_fresh.out.substr(0, in_fresh.out.size() - 1);
    EXPECT_NE(fresh_dir, working_dir);
    EXPECT_EQ(fresh_dir.filename().string().rfind("page-capture-", 0), 0u) << fresh_dir;
    EXPECT_FALSE(fs::exists(fresh_dir)) << "the fresh folder is removed after the run";

    const CaptureRun reading = run_captured("/bin/cat", {});
    EXPECT_EQ(reading.status.text(), "exit code 0") << reading.err;
    EXPECT_EQ(reading.out, "");
}

TEST(RunCaptured, ReportsAMissingBinaryAndRefusesUnknownTokens) {
    const CaptureRun run = run_captured("/no/such/program", {"key"});
    EXPECT_EQ(run.status.text(), "exit code 127");
    EXPECT_TRUE(run.events.empty());
    EXPECT_TRUE(run.pages.empty());

    EXPECT_THROW(run_captured(TINY_WINDOW, {"key", "press"}), std::invalid_argument);
    EXPECT_THROW(run_captured(TINY_WINDOW, {"key", "queued"}), std::invalid_argument);
    EXPECT_THROW(run_captured(TINY_WINDOW, {"keys", "key"}), std::invalid_argument);
}

}  // namespace
