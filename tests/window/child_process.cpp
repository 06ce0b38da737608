/*
 * Starts a process with fork and execve, its output redirected to files, and follows it by polling
 * waitpid. wait_for is where a child's end gets recorded; stop and the destructor rely on that
 * record to know whether the pid is still theirs to signal. run_tool builds on this for commands
 * that run to their end, collecting both outputs through temporary files.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::chrono::milliseconds POLL_INTERVAL{10};

// The test's environment with the entries of overrides put in place of, or beside, its own.
std::vector<std::string> merged_environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged = overrides;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The prefix keeps the '=', so an override "DISPLAY=:5" replaces "DISPLAY=:0" but leaves a
        // longer name such as "DISPLAY_MODE=1" alone.
        const std::string prefix = variable.substr(0, variable.find('=') + 1);
        bool overridden = false;
        for (const std::string& ours : overrides) {
            overridden = overridden || ours.compare(0, prefix.size(), prefix) == 0;
        }
        if (!overridden) {
            merged.push_back(variable);
        }
    }
    return merged;
}

// The result borrows the strings' buffers, so the vector must outlive it and stay unchanged. The
// closing null is how execve finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// An exit(3) gives 3; a death by SIGKILL, signal 9, gives 137.
int decoded(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
    if (launch.argv.empty()) {
        throw std::runtime_error("a child process needs a binary to run");
    }
    // Everything the child needs is prepared before the fork: after it, only system calls.
    std::vector<std::string> argv = launch.argv;
    std::vector<std::string> environment = merged_environment(launch.environment);
    std::vector<char*> argv_pointers = pointers(argv);
    std::vector<char*> environment_pointers = pointers(environment);
    // Taken before the fork, because a child whose parent has already died would see its new
    // parent's pid from getppid.
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot start " + launch.argv.front());
    }
    if (pid_ == 0) {
        // Dies with the test process, even when that is killed outright; the check after the
        // prctl covers a parent that was already gone before it took effect.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
            _exit(127);
        }
        const int input = open("/dev/null", O_RDONLY);
        const int output = open(launch.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errors = open(launch.error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // dup2 clears close-on-exec on the copy, but does nothing when source and target are both
        // 3, hence the fcntl for that case. The chdir comes last, so relative output paths are
        // resolved in the test's own folder, while a relative argv[0] is resolved in working_dir.
        if (input < 0 || output < 0 || errors < 0 || dup2(input, STDIN_FILENO) < 0 ||
            dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0 ||
            (launch.fd_3 >= 0 && launch.fd_3 != 3 && dup2(launch.fd_3, 3) < 0) ||
            (launch.fd_3 == 3 && fcntl(3, F_SETFD, 0) != 0) ||
            (!launch.working_dir.empty() && chdir(launch.working_dir.c_str()) != 0)) {
            _exit(127);
        }
        execve(argv_pointers.front(), argv_pointers.data(), environment_pointers.data());
        // Reached only when execve fails. _exit leaves out the exit handlers and buffered output
        // that the child inherited from the test.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // An empty status_ means the child has not been reaped, so its pid cannot have passed to
    // another process. After reaping it could have, and must not be signalled.
    if (!status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::optional<int> ChildProcess::wait_for(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int status = 0;
        // Looking comes before the deadline check, so a limit of 0 still looks once and an end
        // during the last sleep is noticed. Once status_ is set, later calls return it without
        // calling waitpid again, which would fail for a reaped child.
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_) {
            raw_status_ = status;
            status_ = decoded(status);
        } else if (ended < 0) {
            throw std::runtime_error("lost track of child process " + std::to_string(pid_));
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
    }
    return status_;
}

int ChildProcess::stop(std::chrono::milliseconds limit) {
    if (!status_) {
        kill(pid_, SIGTERM);
    }
    if (const auto status = wait_for(limit)) {
        return *status;
    }
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught or ignored, so the hour is only a generous bound; the dereference
    // counts on the child ending within it.
    return *wait_for(std::chrono::hours(1));
}

ToolRun run_tool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 std::chrono::milliseconds limit) {
    std::string output_pattern = (fs::temp_directory_path() / "window-tool-XXXXXX").string();
    // Copied before mkstemp replaces the X's in place, so each stream gets a unique name of its
    // own.
    std::string error_pattern = output_pattern;
    const int output_fd = mkstemp(output_pattern.data());
    const int error_fd = mkstemp(error_pattern.data());
    if (output_fd < 0 || error_fd < 0) {
        throw std::runtime_error("cannot create the files for the output of " + argv.at(0));
    }
    // The files stay in place to reserve their names; the child opens them again by path.
    close(output_fd);
    close(error_fd);

    ToolRun run{0, {}, {}};
    {
        ChildProcess tool(Launch{argv, environment, "", output_pattern, error_pattern, -1});
        const auto status = tool.wait_for(limit);
        // With a limit of 0, SIGKILL follows SIGTERM after a single look, so a tool that overran
        // typically reports 143 or 137.
        run.status = status ? *status : tool.stop(std::chrono::milliseconds(0));
    }
    run.output = file_text(output_pattern);
    run.errors = file_text(error_pattern);
    fs::remove(output_pattern);
    fs::remove(error_pattern);
    return run;
}

std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file also gives "", so callers cannot tell it from an unreadable one.
    return text.str();
}
