// Runs one of the suite's programs with numbers of the user's own: nt-explore PROGRAM NUMBERS...
// With a program's own numbers the output and the pages are that program's. With --data last,
// it writes what each page of the run shows, as JSON, instead of running it. Its own texts follow
// the language the environment asks for; what the programs print stays theirs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "explore/json.h"
#include "explore/text.h"
#include "raster/surface.h"
#include "registry.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FAILURE_TO_WRITE = 1;

// The folder of the catalogs: "locale" beside the binary, where the build puts them; otherwise,
// installed, the locale folder at LOCALE_FROM_PROGRAM from the binary's folder, which keeps the
// installed tree free to move. Without /proc, the locale folder it was installed for.
std::string locale_dir() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return LOCALE_INSTALLED_DIR;
    }
    const fs::path folder = program.parent_path();
    if (fs::is_directory(folder / "locale", error)) {
        return folder / "locale";
    }
    return (folder / LOCALE_FROM_PROGRAM).lexically_normal();
}

// A line of nt-explore's own, its name first.
std::string prefixed(const std::string& line) {
    return explore::format(explore::tr("nt-explore: {0}"), {line});
}

// One line of nt-explore's own on standard error.
void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", prefixed(line).c_str());
}

// Every page of the run, drawn in memory up to its wait, with what the run prints sent nowhere.
// Returns the exit status.
int write_data(const explore::Entry& entry, const std::vector<std::string>& numbers) {
    if (!open_page_in_memory(0x00FF0000U, 0x0000FF00U, 0x000000FFU, 0)) {
        say(explore::format(explore::tr("cannot make a page in memory: {0}"), {SDL_GetError()}));
        return EXIT_FAILURE_TO_WRITE;
    }
    std::fflush(stdout);
    const int kept_output = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (kept_output < 0 || nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0) {
        std::perror(prefixed(explore::tr("cannot set the run's output aside")).c_str());
        return EXIT_FAILURE_TO_WRITE;
    }
    close(nowhere);
    std::vector<std::string> pages;
    for (int page = 1;; ++page) {
        const explore::PageDrawn drawn = entry.draw_page(page);
        pages.push_back(entry.page_data(drawn));
        if (drawn.last || drawn.page < page) {
            break;
        }
    }
    std::fflush(stdout);
    dup2(kept_output, STDOUT_FILENO);
    close(kept_output);

    explore::Json json;
    json.open_object();
    json.key("numbers").open_array();
    for (const std::string& number : numbers) {
        json.string(number);
    }
    json.close_array();
    json.key("width").number(SCREEN_WIDTH);
    json.key("height").number(SCREEN_HEIGHT);
    json.key("pages").open_array();
    for (const std::string& page : pages) {
        json.raw(page);
    }
    json.close_array();
    json.close_object();
    std::printf("%s\n", json.text().c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror(prefixed(explore::tr("cannot write the data")).c_str());
        return EXIT_FAILURE_TO_WRITE;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    explore::use_translations(locale_dir());
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(explore::usage_text().c_str(), stdout);
        return 0;
    }
    if (arguments.size() == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
        if (const explore::Program* program = explore::find_program(arguments[0]);
            program != nullptr && program->entry != nullptr) {
            std::fputs(program->entry->help().c_str(), stdout);
            return 0;
        }
    }
    const bool data = !arguments.empty() && arguments.back() == "--data";
    if (data) {
        arguments.pop_back();
    }
    const explore::Entry* entry = nullptr;
    if (const std::string problem = explore::read_arguments(arguments, entry); !problem.empty()) {
        say(problem);
        std::fprintf(stderr, "\n%s", explore::usage_text().c_str());
        return EXIT_USAGE;
    }
    for (const std::string& note : entry->notes()) {
        say(note);
    }
    if (data) {
        return write_data(*entry, {arguments.begin() + 1, arguments.end()});
    }
    return entry->run();
}
