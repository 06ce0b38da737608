/*
 * Runs a program in a child process with a prepared environment and gathers what it printed, the
 * events it logged and the pages it left as PNG files. run_captured checks the script and sets up
 * the folders, and run_child forks, drains both pipes and only then waits for the child. The log
 * and the pages are read back from the capture folder after the child has ended and before any
 * temporary folder goes out of scope.
 */
#include "page_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a file it cannot remove, which would end
    // the test program if it happened in a destructor.
    fs::remove_all(path_, ignored);
}

namespace {

const std::array<const char*, 5> SCRIPT_TOKENS{"key", "quit", "flood", "queued", "hold"};
const std::chrono::seconds TIME_LIMIT{120};

// Pads to three digits and grows beyond them: 7 gives page-007.png, 1000 gives page-1000.png.
std::string page_name(std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03zu.png", number);
    return name;
}

// Removes what an earlier run left in a kept folder, so its pages cannot pass for this run's.
void remove_earlier_capture(const fs::path& dir) {
    fs::remove(dir / "events.log");
    // Collected first and removed afterwards, since it is unspecified whether a directory iterator
    // notices changes made while it runs.
    std::vector<fs::path> earlier_pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // 12 is the length of page-001.png. Testing it first keeps the range between prefix and
        // suffix valid, and names such as page-1.png or page-old.png are left alone.
        const bool numbered = name.size() >= 12 && name.rfind("page-", 0) == 0 &&
                              name.compare(name.size() - 4, 4, ".png") == 0 &&
                              std::all_of(name.begin() + 5, name.end() - 4,
                                          [](char c) { return c >= '0' && c <= '9'; });
        if (numbered) {
            earlier_pages.push_back(entry.path());
        }
    }
    for (const fs::path& page : earlier_pages) {
        fs::remove(page);
    }
}

// The script as the preload reads it, once every token has been checked.
std::string joined(const std::vector<std::string>& script) {
    std::string text;
    for (const std::string& token : script) {
        if (std::find(SCRIPT_TOKENS.begin(), SCRIPT_TOKENS.end(), token) == SCRIPT_TOKENS.end()) {
            throw std::invalid_argument("unknown script token '" + token + "'");
        }
        // text is empty only before the first token, as every accepted token has letters: queued,
        // key gives "queued,key", while key, queued is refused.
        if (token == "queued" && !text.empty()) {
            throw std::invalid_argument("only the first token can be 'queued'");
        }
        text += (text.empty() ? "" : ",") + token;
    }
    return text;
}

// The parent's environment with the capture's own variables set; ASAN_OPTIONS, LD_PRELOAD and
// LD_LIBRARY_PATH keep what they held. AddressSanitizer insists on coming first among the loaded
// libraries and stops the program when a preloaded one comes before it, unless told not to check.
std::vector<std::string> child_environment(const fs::path& capture_dir, const std::string& script) {
    // Joins our value to an inherited one with a colon. An empty variable counts as unset, because
    // a dangling colon in LD_LIBRARY_PATH would add the current folder to the search. Our library
    // and its folder go first; the ASAN_OPTIONS entry goes last, where it overrides an earlier
    // setting of the same option.
    const auto extended = [](const char* name, const std::string& ours, bool ours_first) {
        const char* existing = std::getenv(name);
        if (existing == nullptr || *existing == '\0') {
            return ours;
        }
        return ours_first ? ours + ":" + existing : existing + (":" + ours);
    };
    // The dynamic loader splits LD_PRELOAD at blanks as well as colons, so the library goes in by
    // its file name, found through LD_LIBRARY_PATH, which is split at colons only: a checkout
    // whose path holds a blank keeps working.
    const fs::path preload = PAGE_CAPTURE_PRELOAD;
    std::vector<std::string> environment{
        "SDL_VIDEODRIVER=dummy",
        "SDL_AUDIODRIVER=dummy",
        "CAPTURE_DIR=" + capture_dir.string(),
        "CAPTURE_SCRIPT=" + script,
        "LD_PRELOAD=" + extended("LD_PRELOAD", preload.filename().string(), true),
        "LD_LIBRARY_PATH=" + extended("LD_LIBRARY_PATH", preload.parent_path().string(), true),
        "ASAN_OPTIONS=" + extended("ASAN_OPTIONS", "verify_asan_link_order=0", false),
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& ours : environment) {
            // The "=" is part of the comparison, so that a variable named LD is not taken for
            // LD_PRELOAD. Skipping names already present leaves one entry for each.
            replaced = replaced || ours.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!replaced) {
            environment.push_back(variable);
        }
    }
    return environment;
}

int run_child(const fs::path& binary, const fs::path& working_dir,
              const std::vector<std::string>& environment, std::string& out, std::string& err) {
    // Built before the fork, so that the child has nothing to allocate. The pointers lead into
    // environment, which must stay unchanged until execve.
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    const std::string binary_text = binary.string();
    std::array<char*, 2> argv{const_cast<char*>(binary_text.c_str()), nullptr};

    int out_pipe[2];
    int err_pipe[2];
    // Close-on-exec keeps the original pipe ends out of the program; the copies dup2 makes on 1
    // and 2 do not inherit the flag and stay open.
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot create the pipes");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + binary_text);
    }
    if (pid == 0) {
        const int null_fd = open("/dev/null", O_RDONLY);
        if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 ||
            dup2(out_pipe[1], STDOUT_FILENO) < 0 || dup2(err_pipe[1], STDERR_FILENO) < 0 ||
            chdir(working_dir.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers copied from the test process, which
            // would otherwise run or be written twice. The caller sees status 127.
            _exit(127);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent holds a write end, its pipe never reports its end and the draining below
    // could not finish.
    close(out_pipe[1]);
    close(err_pipe[1]);
    drain_child_output(pid, out_pipe[0], err_pipe[0], out, err);
    int status = 0;
    // Comes after the draining, since a child blocked on a full pipe would never end. A child
    // killed at the time limit gives 128 + 9 = 137.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void drain_child_output(pid_t child, int out_fd, int err_fd, std::string& out, std::string& err) {
    // One deadline for the whole run: output arriving in between does not extend it.
    const auto deadline = std::chrono::steady_clock::now() + TIME_LIMIT;
    std::array<pollfd, 2> fds{{{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&out, &err};
    int open_count = 2;
    bool killed = false;
    while (open_count > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Time already past is raised to 0, because poll takes a negative timeout as no limit.
        // That is used on purpose after the kill, when only the closing of the pipes is awaited.
        const int ready = poll(fds.data(), fds.size(),
                               killed ? -1 : static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready < 0) {
            break;
        }
        if (ready == 0) {
            kill(child, SIGKILL);
            killed = true;
            // Goes round again to collect what is still in the pipes and to close them.
            continue;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A pipe with no event is skipped because reading it could block. Any event leads to a
            // read, not just POLLIN: a hang-up is reported separately, and the read then returns
            // 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> buffer{};
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n <= 0) {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the other pipe can be drained on its own.
                fds[i].fd = -1;
                --open_count;
            } else {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            }
        }
    }
}

CaptureRun run_captured(const std::string& binary, const std::vector<std::string>& script,
                        const std::string& working_dir, const std::string& keep_dir) {
    // Comes first, so that a bad script throws before a folder is made or an earlier capture
    // removed.
    const std::string script_text = joined(script);
    // Absolute, because the child changes folder before it starts the binary.
    const fs::path binary_path = fs::absolute(binary);

    // Declared out here so that the folder outlives the branch that makes it and is still there
    // when the pages are read.
    std::optional<TemporaryFolder> temporary_capture;
    fs::path capture_dir;
    if (keep_dir.empty()) {
        capture_dir = temporary_capture.emplace().path();
    } else {
        capture_dir = fs::absolute(keep_dir);
        fs::create_directories(capture_dir);
        remove_earlier_capture(capture_dir);
    }
    std::optional<TemporaryFolder> temporary_working;
    const fs::path run_dir =
        working_dir.empty() ? temporary_working.emplace().path() : fs::absolute(working_dir);

    CaptureRun run{-1, {}, {}, {}, {}};
    run.exit_status = run_child(binary_path, run_dir, child_environment(capture_dir, script_text),
                                run.out, run.err);

    // If the log does not exist, the first getline fails and events stays empty.
    std::ifstream log(capture_dir / "events.log");
    for (std::string line; std::getline(log, line);) {
        run.events.push_back(line);
    }
    // Counts up from 1 to the first missing number, so pages[0] is page-001.png.
    for (std::size_t number = 1; fs::exists(capture_dir / page_name(number)); ++number) {
        run.pages.push_back(read_png((capture_dir / page_name(number)).string()));
    }
    return run;
}
