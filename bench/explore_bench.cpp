// How long the web page's live explorer takes to redraw a page, the work it repeats each time
// the learner changes a number: draw_page on an 800x600 page off screen, for the explorers'
// largest numbers (bench/explorer_inputs.txt, which the web benchmark reads too), against one
// frame at 60 frames a second. The panel redraws the page it shows, so a window program is timed
// at its first page and at its last, which costs the most: matrix_powers draws every page before
// it. A console program's output goes to /dev/null. Run from the folder that holds times.ttf, as
// the build places it beside this binary; bench/bench.py runs it there. With PROGRAM NUMBERS...
// it measures those numbers alone.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "raster/surface.h"
#include "registry.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
// The largest redraw over one frame that still meets the goal.
constexpr double FRAME_GOAL = 1.0;
constexpr int REDRAWS = 30;
// Beyond the pages of any run (matrix_powers draws at most 499 powers, at least one to a page),
// so that draw_page draws the last: the largest page the web page's address may ask for.
constexpr int PAST_THE_LAST_PAGE = 999;
// Starts each line that names a goal missed; bench.py gathers these into its summary.
constexpr const char* MISSED = "goal missed: ";

// One page of one line of the inputs: the program and its numbers as nt-explore takes them,
// checked as it checks them.
struct Input {
    std::vector<std::string> arguments;
    const explore::Entry* entry = nullptr;
    int page = 1;
    std::vector<double> times_ms;
};

// The lines of the inputs file that are neither blank nor comments ('#'), split at blanks.
std::vector<std::vector<std::string>> input_lines(const char* path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "explore_bench: cannot read %s\n", path);
        std::exit(1);
    }
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        if (!arguments.empty() && arguments[0][0] != '#') {
            lines.push_back(arguments);
        }
    }
    return lines;
}

// Redraws the inputs of one program in turn, as the learner's changes would, REDRAWS times each,
// after one drawing of the first, which finds the caches cold: the web page pays that once, when
// the panel opens.
// Each redraw reads its numbers again, as the page checks them at each change: a program's
// numbers are its globals, which the other inputs' numbers replace.
void redraw(Input& input) {
    explore::read_arguments(input.arguments, input.entry);
    input.entry->draw_page(input.page);
}

void time_redraws(const std::vector<Input*>& inputs) {
    redraw(*inputs[0]);
    for (int round = 0; round < REDRAWS; ++round) {
        for (Input* input : inputs) {
            const auto start = std::chrono::steady_clock::now();
            redraw(*input);
            const auto stop = std::chrono::steady_clock::now();
            input->times_ms.push_back(
                std::chrono::duration<double, std::milli>(stop - start).count());
        }
    }
}

// As Python's statistics.median: the middle one, or the mean of the two in the middle.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One table as bench.py prints its own: a title, the headings, a rule, the first column to the
// left and the others to the right.
void print_table(FILE* out, const std::string& title,
                 const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::fprintf(out, "\n== %s\n", title.c_str());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const std::string& cell = rows[r][i];
            const std::string padding(widths[i] - cell.size(), ' ');
            line += (i == 0 ? "" : "  ") + (i == 0 ? cell + padding : padding + cell);
        }
        std::fprintf(out, "%s\n", line.c_str());
        if (r == 0) {
            std::fprintf(out, "%s\n", std::string(line.size(), '-').c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The table goes to the standard output the benchmark was given; the programs' own output,
    // which the web page shows but which costs here only its formatting, goes to /dev/null.
    std::fflush(stdout);
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    const int null_fd = open("/dev/null", O_WRONLY);
    if (report == nullptr || null_fd < 0 || dup2(null_fd, STDOUT_FILENO) < 0) {
        std::perror("explore_bench: standard output");
        return 1;
    }
    close(null_fd);

    // A 32-bit page of the benchmark's own, never shown, as the web page's module draws into
    // (whose bytes are in the canvas's order, R, G, B, A; the drawing is the same).
    if (!open_page_in_memory(0x00FF0000U, 0x0000FF00U, 0x000000FFU, 0)) {
        std::fprintf(stderr, "explore_bench: no page: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<Input> inputs;
    for (const std::vector<std::string>& arguments :
         argc > 1 ? std::vector<std::vector<std::string>>{{argv + 1, argv + argc}}
                  : input_lines(EXPLORER_INPUTS)) {
        Input input{arguments, {}, 1, {}};
        if (const std::string problem = explore::read_arguments(arguments, input.entry);
            !problem.empty()) {
            std::fprintf(stderr, "explore_bench: %s: %s\n", joined(arguments).c_str(),
                         problem.c_str());
            return 2;
        }
        // Without the font a page of a program that opens it would end the process with the
        // program's own advice, which is about starting the program.
        if (!std::filesystem::exists("times.ttf")) {
            std::fprintf(stderr,
                         "explore_bench: no times.ttf in the working folder; run it from the "
                         "folder the build places the font in, beside the binary\n");
            return 1;
        }
        inputs.push_back(input);
        // A run of more than one page is timed at its last page too (console programs have one).
        if (const explore::PageDrawn last = input.entry->draw_page(PAST_THE_LAST_PAGE);
            last.page > 1) {
            input.page = last.page;
            inputs.push_back(input);
        }
    }

    // Each program's inputs in turn, in the order of their first lines.
    std::vector<std::string> programs;
    for (const Input& input : inputs) {
        if (std::find(programs.begin(), programs.end(), input.arguments[0]) == programs.end()) {
            programs.push_back(input.arguments[0]);
        }
    }
    for (const std::string& program : programs) {
        std::vector<Input*> of_program;
        for (Input& input : inputs) {
            if (input.arguments[0] == program) {
                of_program.push_back(&input);
            }
        }
        time_redraws(of_program);
    }

    std::vector<std::vector<std::string>> rows{
        {"program and numbers", "median", "max", "max/frame", "goal", "met"}};
    std::vector<std::string> missed;
    for (const Input& input : inputs) {
        const double max_ms = *std::max_element(input.times_ms.begin(), input.times_ms.end());
        const double ratio = max_ms / FRAME_MS;
        const bool met = ratio <= FRAME_GOAL;
        const std::string name =
            joined(input.arguments) +
            (input.page > 1 ? ", page " + std::to_string(input.page) + " (the last)" : "");
        rows.push_back({name, formatted("%.3f ms", median(input.times_ms)),
                        formatted("%.3f ms", max_ms), formatted("%.3fx", ratio),
                        formatted("%.2fx", FRAME_GOAL), met ? "yes" : "NO"});
        if (!met) {
            missed.push_back("redraw: " + name + " " + formatted("%.3fx", ratio) + " against " +
                             formatted("%.2fx", FRAME_GOAL));
        }
    }
    print_table(report,
                "Redrawing an explorer's page, as the web page does at each change "
                "(800x600 page off screen; median and largest of " +
                    std::to_string(REDRAWS) +
                    " redraws each, a program's numbers in turn, after "
                    "one warm-up; frame " +
                    formatted("%.1f ms", FRAME_MS) + ")",
                rows);
    for (const std::string& line : missed) {
        std::fprintf(report, "%s%s\n", MISSED, line.c_str());
    }
    SDL_FreeSurface(screen);
    screen = nullptr;
    return std::fclose(report) == 0 ? 0 : 1;
}
