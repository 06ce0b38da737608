// Which SDL 1.2 the window programs really run on, and what showing a page costs them there. SDL
// 1.2 is either the classic library or sdl12-compat over SDL2, and a test run meant for one can
// silently load the other (LD_LIBRARY_PATH, a system that has the other installed). Under X11,
// sdl12-compat would show the page through Mesa's llvmpipe, with some thirty threads, unless
// the programs ask it for a plain software copy; they do, so each runs on a single thread.
//
// DEMOS_EXPECTED_SDL12, set by the test presets of the sdl12-compat lane to "sdl12-compat", or
// to "classic", says which one must be loaded; unset, either will do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "child_process.h"
#include "program.h"
#include "temporary_folder.h"
#include "virtual_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto SERVER_LIMIT = 30s;
constexpr auto TOOL_LIMIT = 20s;
constexpr auto WINDOW_LIMIT = 30s;
constexpr auto POLL_INTERVAL = 100ms;
// Left to a program once its window is mapped, to finish its set-up and present its page.
constexpr auto SETTLE_TIME = 750ms;

// The files of a process's memory map whose name holds part, as their real paths.
std::set<std::string> mapped_files(pid_t pid, const std::string& part) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos) {
            files.insert(line.substr(slash));
        }
    }
    return files;
}

// The Threads: line of /proc/PID/status; 0 when it cannot be read.
int thread_count(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) {
            return std::stoi(line.substr(8));
        }
    }
    return 0;
}

std::string joined(const std::set<std::string>& files) {
    std::string text;
    for (const std::string& file : files) {
        text += "\n  " + file;
    }
    return text.empty() ? " none" : text;
}

TEST(Sdl12Runtime, EachWindowProgramLoadsTheExpectedSdl12AndShowsItsPageOnOneThread) {
    for (const char* tool : {XVFB_PATH, XDOTOOL_PATH}) {
        ASSERT_EQ(access(tool, X_OK), 0)
            << tool << " cannot be run; scripts/install-deps.sh installs xvfb and xdotool";
    }
    const char* expected_text = std::getenv("DEMOS_EXPECTED_SDL12");
    const std::string expected = expected_text != nullptr ? expected_text : "";
    ASSERT_TRUE(expected.empty() || expected == "sdl12-compat" || expected == "classic")
        << "DEMOS_EXPECTED_SDL12 must be sdl12-compat or classic, not " << expected;

    const TemporaryFolder scratch("sdl12-runtime-test");
    const VirtualDisplay display(XVFB_PATH, (scratch.path() / "xvfb.log").string(), SERVER_LIMIT);
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        Launch launch;
        launch.argv = {program.binary};
        launch.set_env = display.program_environment();
        launch.set_env.emplace_back("SDL_VIDEODRIVER=x11");
        launch.working_dir = program.run_dir[0] != '\0' ? program.run_dir : scratch.path().string();
        launch.out = ChildOutput::file;
        ChildProcess child(launch);
        bool mapped = false;
        const auto deadline = std::chrono::steady_clock::now() + WINDOW_LIMIT;
        while (!mapped && std::chrono::steady_clock::now() < deadline && !child.wait_for(0ms)) {
            Launch search;
            search.argv = {XDOTOOL_PATH, "search", "--onlyvisible", "--pid",
                           std::to_string(child.pid())};
            search.set_env = {"DISPLAY=" + display.name()};
            const ChildRun found = run_child(search, TOOL_LIMIT);
            mapped = found.status.exited() && found.status.exit_code() == 0 && !found.out.empty();
            if (!mapped) {
                std::this_thread::sleep_for(POLL_INTERVAL);
            }
        }
        ASSERT_TRUE(mapped) << "no window was mapped; standard error of the program:\n"
                            << child.err();
        std::this_thread::sleep_for(SETTLE_TIME);
        ASSERT_FALSE(child.wait_for(0ms)) << "the program ended without waiting for a key:\n"
                                          << child.err();

        const std::set<std::string> sdl12 = mapped_files(child.pid(), "libSDL-1.2.so");
        const std::set<std::string> sdl2 = mapped_files(child.pid(), "libSDL2-2.0.so");
        const int threads = thread_count(child.pid());
        // Killed: SDL turns SIGTERM into a close request, which only ends the first wait.
        child.kill_and_wait();

        ASSERT_EQ(sdl12.size(), 1u) << "SDL 1.2 libraries mapped:" << joined(sdl12);
        // sdl12-compat's library lies in a folder of its own and loads SDL2; classic's does not.
        const bool is_compat = sdl12.begin()->find("/sdl12-compat/") != std::string::npos;
        EXPECT_EQ(is_compat, !sdl2.empty())
            << "SDL 1.2:" << joined(sdl12) << "\nSDL2:" << joined(sdl2);
        if (!expected.empty()) {
            EXPECT_EQ(is_compat ? "sdl12-compat" : "classic", expected)
                << "SDL 1.2 loaded:" << joined(sdl12);
        }
        EXPECT_EQ(threads, 1) << "on " << (is_compat ? "sdl12-compat" : "classic SDL 1.2");
    }
}

}  // namespace
