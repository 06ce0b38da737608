// Child processes for the tests and the tools: one way to start a program with a changed
// environment, a chosen standard input, its output captured or sent to a file, in a chosen
// folder, and to wait for it with a time limit. What comes back is the raw wait status, so that
// an exit with code 130 can be told from death by SIGINT.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the child reads on standard input.
enum class ChildInput : std::uint8_t {
    empty,  // a pipe already closed at this end: the first read finds end of input
    text,   // Launch::input_text, in a pipe closed after it (at most 64 KiB, written before fork)
    pipe,   // a pipe kept open: ChildProcess::write_input and close_input feed it later
    closed  // no standard input at all (descriptor 0 closed)
};

// Where standard output or standard error goes.
enum class ChildOutput : std::uint8_t {
    captured,    // a pipe that is read while the child runs; see ChildProcess::out and err
    file,        // the file at the path given beside it, opened for writing (created, emptied)
    reader_gone  // a pipe whose reading end is closed before the child starts
};

struct Launch {
    std::vector<std::string> argv;       // argv[0] is the path of the binary; no search of PATH
    std::vector<std::string> set_env;    // "NAME=VALUE", put in place of or beside the parent's;
                                         // the last of one name wins
    std::vector<std::string> unset_env;  // names removed from the environment the child gets
    ChildInput input = ChildInput::empty;
    std::string input_text;  // for ChildInput::text
    ChildOutput out = ChildOutput::captured;
    std::string out_path = "/dev/null";  // for ChildOutput::file
    ChildOutput err = ChildOutput::captured;
    std::string err_path = "/dev/null";  // for ChildOutput::file
    std::string working_dir;             // "" to stay in the parent's folder
    bool sigpipe_ignored = false;        // SIGPIPE is set to this either way, never inherited;
                                         // SIGINT and SIGTERM start at their default action
    int fd_3 = -1;                       // when not -1, the child gets this descriptor as fd 3
};

// How a child ended, exactly as waitpid told it.
struct WaitStatus {
    int raw = 0;

    bool exited() const;
    int exit_code() const;  // meaningful only when exited()
    bool signalled() const;
    int signal() const;  // meaningful only when signalled()
    // The shell's figure: the exit code, or 128 + the signal number.
    int shell_status() const;
    // "exit code N" or "killed by signal N (NAME)", for failure messages.
    std::string text() const;
};

// One running child. It dies with SIGKILL when the parent process dies, and is killed and reaped
// when the object goes while it still runs, whichever way the test ends.
class ChildProcess {
public:
    // Throws std::runtime_error when the process cannot be created; a binary that cannot be
    // executed, or a folder or file of the launch that cannot be used, ends the child at once
    // with exit code 127.
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Waits up to limit (0 only looks) for the child to end, reading its captured output
    // meanwhile so that a full pipe cannot stop it. Returns how it ended, or nothing while it
    // still runs. Once it has ended, the rest of its captured output is read too.
    std::optional<WaitStatus> wait_for(std::chrono::milliseconds limit);

    // Sends sig to the child if it still runs.
    void send_signal(int sig);

    // Writes text to the child's standard input (ChildInput::pipe only). Returns false when
    // the child no longer reads it; the parent gets no SIGPIPE from that.
    bool write_input(const std::string& text);
    // Closes the child's standard input, so that its next read finds end of input.
    void close_input();

    // Sends SIGKILL if the child still runs and waits for it; returns how it ended.
    WaitStatus kill_and_wait();

    // The captured output read so far ("" for one not captured).
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    void read_output(std::chrono::milliseconds limit);
    void close_fd(int& fd);

    pid_t pid_ = -1;
    std::optional<WaitStatus> status_;
    int input_fd_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_;
    std::string err_;
};

struct ChildRun {
    WaitStatus status;
    bool timed_out = false;  // the limit ran out and the child was killed with SIGKILL
    std::string out;         // captured standard output
    std::string err;         // captured standard error
};

// Runs a child to its end, killing it when it still runs after limit.
ChildRun run_child(const Launch& launch, std::chrono::milliseconds limit);
