// Runs a window program's real binary headless and keeps every page it presents, for tests that
// compare whole pages pixel by pixel.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

// A fresh folder under the system's temporary folder, named prefix-XXXXXX, removed with all it
// holds when the object goes; throws std::runtime_error if it cannot be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "page-capture");
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One presented page: 0xRRGGBB colours, row by row from the top-left corner.
struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    // The colour at column x, row y; throws std::out_of_range outside the page.
    std::uint32_t at(int x, int y) const;
};

struct CaptureRun {
    int exit_status;  // the exit code, or 128 + signal number when a signal ended it
    std::vector<std::string> events;  // "present", "wait", and "wait unscripted" last when the
                                      // script ran out, in the order they happened
    std::vector<Page> pages;          // one per "present", in order
    std::string out;                  // everything the program wrote to standard output
    std::string err;                  // everything the program wrote to standard error
};

// Runs binary with no arguments, standard input /dev/null, SDL_VIDEODRIVER=dummy and the capture
// library preloaded. Each wait for a key takes the next script token:
//   "key"    a few events that must not end a wait (key up, mouse motion and buttons), then a key
//   "quit"   the same, then a quit request
//   "flood"  such events until the event queue has one free slot, then a key
//   "queued" nothing now; as the first token it puts a key in the queue as soon as the video
//            mode is set, before anything is drawn
//   "hold"   nothing: the wait lasts until something else ends it (a signal, for example)
// A wait with the script used up ends the program with status 97 after logging
// "wait unscripted"; an unknown token, or "queued" anywhere but first, is refused here with
// std::invalid_argument.
// working_dir "" runs the program in a fresh temporary folder, removed afterwards. keep_dir, when
// given, is created if needed and keeps page-001.png, page-002.png, ... (stale ones are removed
// first); otherwise they go to a temporary folder that is removed. A program still running after
// two minutes is killed (status 128 + 9).
CaptureRun run_captured(const std::string& binary, const std::vector<std::string>& script,
                        const std::string& working_dir = "", const std::string& keep_dir = "");

// Reads a child's standard output and standard error to their ends without letting either pipe
// fill up and block it, and closes both; kills the child if they are still open after two
// minutes, so that a program that hangs ends the test instead of stalling it.
void drain_child_output(pid_t child, int out_fd, int err_fd, std::string& out, std::string& err);

// Reads a PNG file as 8-bit RGB (alpha, if any, is laid over black); throws std::runtime_error.
Page read_png(const std::string& path);
// Writes page as an 8-bit RGB PNG file; throws std::runtime_error.
void write_png(const std::string& path, const Page& page);

// The surface's pixels as a page, whatever its depth, masks or pitch: each pixel goes through
// SDL_GetRGB. Locks the surface around the read when SDL requires it.
Page page_from_surface(SDL_Surface* surface);

// For a failing comparison: "no pixels differ", or the two sizes when they differ, or
// "N of T pixels differ" followed by one line "(x, y): 0xRRGGBB, expected 0xRRGGBB" for each of
// the first max_listed differences in row order, and "..." when there are more.
std::string describe_differences(const Page& actual, const Page& expected, int max_listed = 10);
