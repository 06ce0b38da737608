// The capture on a real binary: tiny_window presents two pages whose every pixel is known.
#include "page_capture.h"
#include "page_compare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// How many events SDL's queue holds: 127 in classic SDL 1.2, 128 in sdl12-compat, those that SDL
// queued about the window included.
int queue_capacity() {
    const CaptureRun run = run_captured(QUEUE_CAPACITY, {});
    if (run.status.shell_status() != 0) {
        throw std::runtime_error("queue_capacity failed (" + run.status.text() + "): " + run.err);
    }
    return std::stoi(run.out);
}

// What tiny_window says of one wait.
struct WaitEnd {
    std::string ended_by;
    int noise = 0;
    int skipped = 0;
};

std::vector<WaitEnd> wait_ends(const std::string& out) {
    std::vector<WaitEnd> ends;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        char ended_by[8] = {};
        int number = 0;
        WaitEnd end;
        if (std::sscanf(line.c_str(), "wait %d ended by %7s after %d noise events of %d skipped",
                        &number, ended_by, &end.noise, &end.skipped) != 4 ||
            number != static_cast<int>(ends.size()) + 1) {
            throw std::runtime_error("tiny_window printed: " + line);
        }
        end.ended_by = ended_by;
        ends.push_back(end);
    }
    return ends;
}

// A "key" or "quit" wait skips the four noise events (key up, motion, button down and up), and
// whatever SDL queued about the window, which differs between SDL 1.2s. A flood fills every
// place of the queue but the key's, so one event fewer than the queue holds comes before the
// key. A key queued when the window opens comes before any noise in the first wait.
constexpr int FLOOD = -1;

TEST(RunCaptured, EveryWaitEndsOnItsEventAndEveryPageIsKept) {
    const int flood_skips = queue_capacity() - 1;
    const struct {
        std::vector<std::string> script;
        std::vector<std::pair<std::string, int>> waits;  // ended by, noise events or FLOOD
    } cases[] = {
        {{"key", "key"}, {{"key", 4}, {"key", 4}}},
        {{"quit", "quit"}, {{"quit", 4}, {"quit", 4}}},
        {{"flood", "key"}, {{"key", FLOOD}, {"key", 4}}},
        {{"key", "flood"}, {{"key", 4}, {"key", FLOOD}}},
        {{"queued", "key"}, {{"key", 0}, {"key", 4}}},
        {{"quit", "again"}, {{"quit", 4}, {"quit", 4}}},
        {{"key", "again"}, {{"key", 4}, {"key", 4}}},
        {{"key", "quit", "key"}, {{"key", 4}, {"quit", 4}}},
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
        const std::vector<WaitEnd> ends = wait_ends(run.out);
        ASSERT_EQ(ends.size(), row.waits.size()) << run.out;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            SCOPED_TRACE("wait " + std::to_string(i + 1));
            EXPECT_EQ(ends[i].ended_by, row.waits[i].first);
            if (row.waits[i].second == FLOOD) {
                EXPECT_EQ(ends[i].skipped, flood_skips);
            } else {
                EXPECT_EQ(ends[i].noise, row.waits[i].second);
            }
        }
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
    const std::vector<WaitEnd> ends = wait_ends(run.out);
    ASSERT_EQ(ends.size(), 1u) << run.out;
    EXPECT_EQ(ends[0].ended_by, "key");
    EXPECT_EQ(ends[0].noise, 4);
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

// A program that ends before it presents a page or waits (as one does that refuses its
// arguments) leaves the kept folder as it was: an earlier run's pages stay, and a folder that was
// not there is not made.
TEST(RunCaptured, KeptFolderIsLeftAloneByARunThatNeverStarts) {
    const TemporaryFolder kept("page-capture-kept");
    const fs::path earlier_page = kept.path() / "page-001.png";
    write_png(earlier_page.string(), filled_page(0x808080));
    const fs::path not_there = kept.path() / "new";
    for (const fs::path& keep_dir : {kept.path(), not_there}) {
        SCOPED_TRACE(keep_dir.string());
        const CaptureRun run =
            run_captured(CaptureRequest{"/bin/sh", {"key"}, "", keep_dir.string(), {}, "", {}},
                         {"-c", "echo 'refused: out of range' >&2; exit 2"});
        EXPECT_EQ(run.status.text(), "exit code 2");
        EXPECT_EQ(run.err, "refused: out of range\n");
        EXPECT_TRUE(run.events.empty());
        EXPECT_TRUE(run.pages.empty());
    }
    EXPECT_FALSE(fs::exists(not_there));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kept.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"page-001.png"});
    EXPECT_TRUE(same_page(read_png(earlier_page.string()), filled_page(0x808080)));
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
    EXPECT_THROW(run_captured(TINY_WINDOW, {"again"}), std::invalid_argument);
    EXPECT_THROW(run_captured(TINY_WINDOW, {"again", "key"}), std::invalid_argument);
    EXPECT_THROW(run_captured(TINY_WINDOW, {"queued", "again"}), std::invalid_argument);
}

}  // namespace
