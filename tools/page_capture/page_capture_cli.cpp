// Runs a window program headless and leaves the pages it presents as PNG files, for exporting
// pages and regenerating the documentation's pictures.
#include "page_capture.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

const char* const USAGE =
    "usage: page_capture --out DIR [--script TOKEN,TOKEN,...] [--cwd DIR] -- PROGRAM "
    "[ARGUMENT...]\n"
    "  Runs PROGRAM (with the arguments given) with no display and writes each page it presents to "
    "DIR/page-001.png,\n"
    "  DIR/page-002.png, ... Each time PROGRAM waits for a key it gets the next token:\n"
    "  key, quit, flood, queued or hold; a last token again starts the script over (default:\n"
    "  key,again, a key at every wait). Prints one line per event and\n"
    "  the exit status, and exits with PROGRAM's status; PROGRAM's own output goes to the\n"
    "  standard error. DIR is left as it was when PROGRAM ends before it presents a page or\n"
    "  waits (when it refuses its arguments, say).\n";

// Also returned when the run throws, so a status of 2 can come from here or from PROGRAM itself.
const int EXIT_USAGE = 2;

// Keeps empty tokens between commas but adds none after a trailing one: "key,,quit" gives three
// tokens, "key," gives one.
std::vector<std::string> split_on_commas(const std::string& text) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : text) {
        if (c == ',') {
            tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) {
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string out_dir;
    std::string working_dir;
    std::string program;
    std::vector<std::string> program_arguments;
    std::vector<std::string> script{"key", "again"};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option in last place has no value, so it matches no branch below and ends the
        // parsing.
        const bool has_value = i + 1 < arguments.size();
        if (argument == "--out" && has_value) {
            out_dir = arguments[++i];
        } else if (argument == "--cwd" && has_value) {
            working_dir = arguments[++i];
        } else if (argument == "--script" && has_value) {
            script = split_on_commas(arguments[++i]);
        } else if (argument == "--" && has_value) {
            program = arguments[++i];
            // Everything after PROGRAM is its own, even an --out. With "--out d -- prog -x", i is
            // now 3 and the copy starts at index 4.
            program_arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                     arguments.end());
            break;
        } else {
            // Only "--" sets program, so stopping here leaves it empty and the check below prints
            // the usage.
            break;
        }
    }
    if (out_dir.empty() || program.empty()) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }

    try {
        // The braces fill CaptureRequest by position; swapping two string fields in its
        // declaration would still compile but mix up the folders.
        const CaptureRun run = run_captured(
            CaptureRequest{program, script, working_dir, out_dir, {}, "", {}}, program_arguments);
        // Sent to standard error so that standard output holds just the event lines and the exit
        // status.
        std::fwrite(run.out.data(), 1, run.out.size(), stderr);
        std::fwrite(run.err.data(), 1, run.err.size(), stderr);
        std::size_t pages_listed = 0;
        for (const std::string& event : run.events) {
            if (event == "present") {
                // The names are rebuilt by counting "present" events from 1, which matches the
                // capture library's own numbering and must stay in step with it.
                std::printf("present %s/page-%03zu.png\n", out_dir.c_str(), ++pages_listed);
            } else {
                std::printf("%s\n", event.c_str());
            }
        }
        std::printf("exit status %d\n", run.status.shell_status());
        return run.status.shell_status();
    } catch (const std::exception& error) {
        // A script that run_captured refuses, such as one with an unknown token, ends here before
        // PROGRAM has started.
        std::fprintf(stderr, "page_capture: %s\n", error.what());
        return EXIT_USAGE;
    }
}
