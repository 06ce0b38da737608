#include "page_capture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const std::array<const char*, 6> SCRIPT_TOKENS{"key", "quit", "flood", "queued", "hold", "again"};
constexpr std::chrono::milliseconds TIME_LIMIT{120000};

std::string page_name(std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03zu.png", number);
    return name;
}

bool is_capture_file(const std::string& name) {
    const bool numbered_page =
        name.size() >= 12 && name.rfind("page-", 0) == 0 &&
        name.compare(name.size() - 4, 4, ".png") == 0 &&
        std::all_of(name.begin() + 5, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
    return numbered_page || name == "events.log";
}

// Puts what this run captured into the kept folder, in place of what an earlier run left there
// (so that an earlier run's pages cannot pass for this run's); nothing else in it is touched.
// A file is moved, or copied where the folder is on another file system.
void keep_capture(const fs::path& captured, const fs::path& dir) {
    fs::create_directories(dir);
    std::vector<fs::path> earlier;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (is_capture_file(entry.path().filename().string())) {
            earlier.push_back(entry.path());
        }
    }
    for (const fs::path& file : earlier) {
        fs::remove(file);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(captured)) {
        const fs::path target = dir / entry.path().filename();
        std::error_code moved;
        fs::rename(entry.path(), target, moved);
        if (moved) {
            fs::copy_file(entry.path(), target);
        }
    }
}

// The script as the preload reads it, once every token has been checked.
std::string joined(const std::vector<std::string>& script) {
    std::string text;
    for (const std::string& token : script) {
        if (std::find(SCRIPT_TOKENS.begin(), SCRIPT_TOKENS.end(), token) == SCRIPT_TOKENS.end()) {
            throw std::invalid_argument("unknown script token '" + token + "'");
        }
        if (token == "queued" && !text.empty()) {
            throw std::invalid_argument("only the first token can be 'queued'");
        }
        if (!text.empty() && text.ends_with("again")) {
            throw std::invalid_argument("only the last token can be 'again'");
        }
        text += (text.empty() ? "" : ",") + token;
    }
    if (text == "again" || (text.starts_with("queued") && text.ends_with("again"))) {
        throw std::invalid_argument("'again' needs tokens before it that can be used again");
    }
    return text;
}

// The capture's own variables, with the preloads of preload_environment; ASAN_OPTIONS keeps
// what it held. AddressSanitizer insists on coming first among the loaded libraries and stops the
// program when a preloaded one comes before it, unless told not to check.
std::vector<std::string> capture_environment(const fs::path& capture_dir, const std::string& script,
                                             const std::vector<std::string>& preload_first) {
    std::vector<std::string> libraries = preload_first;
    libraries.emplace_back(PAGE_CAPTURE_PRELOAD);
    std::vector<std::string> environment = preload_environment(libraries);
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.insert(
        environment.end(),
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "CAPTURE_DIR=" + capture_dir.string(),
         "CAPTURE_SCRIPT=" + script,
         "ASAN_OPTIONS=" +
             (asan == nullptr || *asan == '\0' ? std::string() : std::string(asan) + ":") +
             "verify_asan_link_order=0"});
    return environment;
}

}  // namespace

std::vector<std::string> preload_environment(const std::vector<std::string>& libraries) {
    std::string names;
    std::string folders;
    for (const std::string& library : libraries) {
        const fs::path path = fs::absolute(library);
        if (!names.empty()) {
            names += ':';
            folders += ':';
        }
        names += path.filename().string();
        folders += path.parent_path().string();
    }
    const auto followed_by = [](const std::string& ours, const char* name) {
        const char* existing = std::getenv(name);
        return existing == nullptr || *existing == '\0' ? ours : ours + ":" + existing;
    };
    return {"LD_PRELOAD=" + followed_by(names, "LD_PRELOAD"),
            "LD_LIBRARY_PATH=" + followed_by(folders, "LD_LIBRARY_PATH")};
}

CaptureRun run_captured(const CaptureRequest& request) {
    return run_captured(request, {});
}

CaptureRun run_captured(const CaptureRequest& request, const std::vector<std::string>& arguments) {
    const std::string script_text = joined(request.script);
    // Absolute, because the child changes folder before it starts the binary.
    const fs::path binary_path = fs::absolute(request.binary);

    // The capture goes to a folder of its own first, and into the kept folder only once the
    // program has presented a page or waited: a program that refuses its arguments, or does not
    // start, leaves the kept folder as it was (or not made at all).
    const TemporaryFolder capture("page-capture");
    const fs::path& capture_dir = capture.path();
    std::optional<TemporaryFolder> temporary_working;
    const fs::path run_dir = request.working_dir.empty()
                                 ? temporary_working.emplace("page-capture").path()
                                 : fs::absolute(request.working_dir);

    Launch launch;
    launch.argv = {binary_path.string()};
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.set_env = capture_environment(capture_dir, script_text, request.preload_first);
    launch.set_env.insert(launch.set_env.end(), request.set_env.begin(), request.set_env.end());
    launch.working_dir = run_dir.string();
    if (!request.out_path.empty()) {
        launch.out = ChildOutput::file;
        launch.out_path = request.out_path;
    }
    ChildRun child = run_child(launch, TIME_LIMIT);

    CaptureRun run{child.status, {}, {}, std::move(child.out), std::move(child.err)};
    std::ifstream log(capture_dir / "events.log");
    for (std::string line; std::getline(log, line);) {
        run.events.push_back(line);
    }
    for (std::size_t number = 1; fs::exists(capture_dir / page_name(number)); ++number) {
        run.pages.push_back(read_png((capture_dir / page_name(number)).string()));
    }
    if (!request.keep_dir.empty() && !fs::is_empty(capture_dir)) {
        keep_capture(capture_dir, fs::absolute(request.keep_dir));
    }
    return run;
}

CaptureRun run_captured(const std::string& binary, const std::vector<std::string>& script,
                        const std::string& working_dir, const std::string& keep_dir) {
    return run_captured(CaptureRequest{binary, script, working_dir, keep_dir, {}, "", {}});
}
