// Runs a window program's real binary headless and keeps every page it presents: the library
// behind the page export, the tests that compare whole pages and the benchmark's check of its
// floors. The program gets the capture library (preload.cpp) preloaded and SDL's dummy video
// driver; each of its waits for a key is answered from a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "child_process.h"
#include "temporary_folder.h"

struct SDL_Surface;

// One presented page: 0xRRGGBB colours, row by row from the top-left corner.
struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    // The colour at column x, row y; throws std::out_of_range outside the page.
    std::uint32_t at(int x, int y) const;
};

struct CaptureRun {
    WaitStatus status;                // how the program ended
    std::vector<std::string> events;  // "present", "wait", and "wait unscripted" last when the
                                      // script ran out, in the order they happened
    std::vector<Page> pages;          // one per "present", in order
    std::string out;                  // everything the program wrote to standard output
    std::string err;                  // everything the program wrote to standard error
};

// The LD_PRELOAD and LD_LIBRARY_PATH entries that preload libraries (paths, in order) into a
// child, ahead of what the environment already preloads. The dynamic loader splits LD_PRELOAD at
// blanks as well as colons, so each library goes in by its file name and its folder goes into
// LD_LIBRARY_PATH, which is split at colons only: a checkout whose path holds a blank works.
std::vector<std::string> preload_environment(const std::vector<std::string>& libraries);

// What to run and how. The program runs with no arguments (unless given, below), standard input at
// its end, SDL_VIDEODRIVER=dummy and the capture library preloaded. Each wait for a key takes the
// next script token:
//   "key"    a few events that must not end a wait (key up, mouse motion and buttons), then a key
//   "quit"   the same, then a quit request
//   "flood"  such events until the event queue has one free slot, then a key
//   "queued" nothing now; as the first token it puts a key in the queue as soon as the video
//            mode is set, before anything is drawn
//   "hold"   nothing: the wait lasts until something outside the script ends it (a signal)
//   "again"  as the last token only: the script starts over from its first token, for as long as
//            the program waits (so that a script need not know how many waits a run has)
// A wait with the script used up ends the program with exit code 97 after logging
// "wait unscripted"; an unknown token, "queued" anywhere but first, "again" anywhere but last, or
// "again" alone or after "queued", is refused with
// std::invalid_argument before anything runs.
struct CaptureRequest {
    std::string binary;
    std::vector<std::string> script;
    // "" runs the program in a fresh temporary folder, removed afterwards.
    std::string working_dir;
    // When given, keeps page-001.png, page-002.png, ... and events.log, once the program has
    // presented a page or waited: then it is created if needed and the pages and log of an
    // earlier run are removed from it first. A program that ends before either (one that refuses
    // its arguments, say) leaves it as it was. Otherwise they go to a temporary folder that is
    // removed.
    std::string keep_dir;
    // Libraries preloaded before the capture library, so that their SDL functions are the
    // program's and reach the capture library's through RTLD_NEXT.
    std::vector<std::string> preload_first;
    // "" captures standard output into CaptureRun::out; a path (such as /dev/full) receives it.
    std::string out_path;
    // "NAME=VALUE" entries for the program's environment, beside the capture's own; one of the
    // same name replaces the capture's (SDL_VIDEODRIVER, say).
    std::vector<std::string> set_env;
};

// Runs the request; a program still running after two minutes is killed with SIGKILL.
CaptureRun run_captured(const CaptureRequest& request);

// The same with arguments for the program (after its name), for a program that takes any.
CaptureRun run_captured(const CaptureRequest& request, const std::vector<std::string>& arguments);

// The common case: binary answered by script, in working_dir, its pages kept in keep_dir.
CaptureRun run_captured(const std::string& binary, const std::vector<std::string>& script,
                        const std::string& working_dir = "", const std::string& keep_dir = "");

// Reads a PNG file as 8-bit RGB (alpha, if any, is laid over black); throws std::runtime_error.
Page read_png(const std::string& path);
// Writes page as an 8-bit RGB PNG file; throws std::runtime_error.
void write_png(const std::string& path, const Page& page);

// The surface's pixels as a page, whatever its depth, masks or pitch: each pixel goes through
// SDL_GetRGB. Locks the surface around the read when SDL requires it.
Page page_from_surface(SDL_Surface* surface);
