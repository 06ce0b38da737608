// The processes of the real-window test: the virtual X server, the programs and the X tools.
// None of them outlives the test, whichever way it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct Launch {
    std::vector<std::string> argv;          // argv[0] is the path of the binary
    std::vector<std::string> environment;   // "NAME=VALUE" entries set on top of the test's own
    std::string working_dir;                // "" to stay in the test's working folder
    std::string output_path = "/dev/null";  // receives standard output
    std::string error_path = "/dev/null";   // receives standard error
    int fd_3 = -1;                          // when not -1, the child gets this descriptor as fd 3
};

// One child process with standard input /dev/null. It is killed with SIGKILL when the test
// process dies, and killed and reaped when the object goes while it still runs.
class ChildProcess {
public:
    // Throws std::runtime_error when the process cannot be created; a binary that cannot be
    // executed ends the child at once with status 127.
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Waits up to limit for the child to end (0 only looks). Returns its exit status, or
    // 128 + signal number when a signal ended it; nothing while it still runs.
    std::optional<int> wait_for(std::chrono::milliseconds limit);

    // The status as waitpid gave it, which tells an exit(130) from a death by SIGINT; nothing
    // while the child runs or before wait_for has seen it end.
    std::optional<int> raw_status() const { return raw_status_; }

    // Sends SIGTERM, then SIGKILL when the child has not ended after limit; returns its status.
    int stop(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::optional<int> raw_status_;
};

struct ToolRun {
    int status;          // as ChildProcess::wait_for gives it; 128 + a signal number when the
                         // limit ran out and the tool was killed
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs a command to its end, killing it after limit.
ToolRun run_tool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 std::chrono::milliseconds limit);

// The whole content of a file, or "" when it cannot be read.
std::string file_text(const std::string& path);
