/*
 * Reads a running process's memory map and thread count from /proc and judges from them which SDL
 * 1.2 it loaded. The checks go from the environment variable to the number of SDL 1.2 libraries,
 * the presence of SDL2, the expected kind and last the threads, and the first that fails supplies
 * the message. The process must still be running, since a vanished one shows no libraries and
 * fails the count.
 */
#include "sdl12_runtime.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// The files of a process's memory map whose name holds part, as their real paths.
std::set<std::string> mapped_files(pid_t pid, const std::string& part) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        // The path is the last field of a maps line and the fields before it hold no slash, so the
        // first slash starts it. Anonymous mappings have none and are skipped. A library is mapped
        // in several segments, which the set reduces to one entry.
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
            // stoi skips the blank space after the colon, so "Threads:\t1" gives 1.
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

}  // namespace

testing::AssertionResult runs_on_expected_sdl12_with_one_thread(pid_t pid) {
    const char* expected_text = std::getenv("DEMOS_EXPECTED_SDL12");
    const std::string expected = expected_text != nullptr ? expected_text : "";
    if (!expected.empty() && expected != "sdl12-compat" && expected != "classic") {
        return testing::AssertionFailure()
               << "DEMOS_EXPECTED_SDL12 must be sdl12-compat or classic, not " << expected;
    }
    const std::set<std::string> sdl12 = mapped_files(pid, "libSDL-1.2.so");
    const std::set<std::string> sdl2 = mapped_files(pid, "libSDL2-2.0.so");
    const int threads = thread_count(pid);
    if (sdl12.size() != 1) {
        return testing::AssertionFailure() << "SDL 1.2 libraries mapped:" << joined(sdl12);
    }
    // sdl12-compat names its library after its own version (libSDL-1.2.so.1.2.68), classic
    // SDL 1.2 after its ABI (libSDL-1.2.so.0.11.4), wherever either is installed or unpacked.
    const std::string& library = *sdl12.begin();
    // Searching from the last slash confines the match to the file name, whatever the folders are
    // called: libSDL-1.2.so.1.2.68 matches, libSDL-1.2.so.0.11.4 does not.
    const bool is_compat =
        library.find("/libSDL-1.2.so.1.", library.rfind('/')) != std::string::npos;
    const std::string loaded = is_compat ? "sdl12-compat" : "classic SDL 1.2";
    // Equal values are the mismatch: sdl12-compat without SDL2, or the classic library with SDL2
    // mapped beside it.
    if (is_compat == sdl2.empty()) {
        return testing::AssertionFailure()
               << "SDL 1.2:" << joined(sdl12) << "\nSDL2:" << joined(sdl2);
    }
    if (!expected.empty() && (is_compat ? "sdl12-compat" : "classic") != expected) {
        return testing::AssertionFailure()
               << "SDL 1.2 loaded:" << joined(sdl12) << "\nexpected: " << expected;
    }
    // A count of 0, from an unreadable status file, fails here too.
    if (threads != 1) {
        return testing::AssertionFailure() << threads << " threads on " << loaded;
    }
    return testing::AssertionSuccess();
}
