#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::size_t PIPE_CAPACITY = 65536;
constexpr std::chrono::milliseconds POLL_INTERVAL{10};
constexpr int EXIT_CANNOT_START = 127;

// The parent's environment with the launch's changes: set entries replace or join the parent's,
// a later one of the same name replacing an earlier one; unset names are left out.
std::vector<std::string> child_environment(const Launch& launch) {
    const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (auto ours = launch.set_env.begin(); ours != launch.set_env.end(); ++ours) {
        const bool replaced_later =
            std::any_of(ours + 1, launch.set_env.end(),
                        [&](const std::string& later) { return name_of(later) == name_of(*ours); });
        if (!replaced_later) {
            environment.push_back(*ours);
        }
    }
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = name_of(variable);
        const bool replaced =
            std::any_of(launch.set_env.begin(), launch.set_env.end(),
                        [&](const std::string& ours) { return name_of(ours) == name; });
        const bool removed = std::find(launch.unset_env.begin(), launch.unset_env.end(), name) !=
                             launch.unset_env.end();
        if (!replaced && !removed) {
            environment.push_back(variable);
        }
    }
    return environment;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe make_pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    return {fds[0], fds[1]};
}

void close_if_open(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

// In the child, between fork and exec: system calls only. Puts a pipe's end or an opened file
// on target; false if that fails.
bool place_output(ChildOutput kind, const char* path, int pipe_write, int target) {
    if (kind == ChildOutput::file) {
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return fd >= 0 && dup2(fd, target) >= 0;
    }
    return dup2(pipe_write, target) >= 0;
}

}  // namespace

bool WaitStatus::exited() const {
    return WIFEXITED(raw);
}

int WaitStatus::exit_code() const {
    return WEXITSTATUS(raw);
}

bool WaitStatus::signalled() const {
    return WIFSIGNALED(raw);
}

int WaitStatus::signal() const {
    return WTERMSIG(raw);
}

int WaitStatus::shell_status() const {
    return exited() ? exit_code() : 128 + signal();
}

std::string WaitStatus::text() const {
    if (exited()) {
        return "exit code " + std::to_string(exit_code());
    }
    if (signalled()) {
        const char* name = sigabbrev_np(signal());
        return "killed by signal " + std::to_string(signal()) + " (SIG" +
               (name != nullptr ? name : "?") + ")";
    }
    return "wait status " + std::to_string(raw);
}

ChildProcess::ChildProcess(const Launch& launch) {
    if (launch.argv.empty()) {
        throw std::runtime_error("a child process needs a binary to run");
    }
    if (launch.input == ChildInput::text && launch.input_text.size() > PIPE_CAPACITY) {
        throw std::runtime_error("the input text of a child is limited to 64 KiB");
    }
    // Everything the child needs is prepared before the fork: after it, only system calls.
    std::vector<std::string> argv = launch.argv;
    std::vector<std::string> environment = child_environment(launch);
    std::vector<char*> argv_pointers = pointers(argv);
    std::vector<char*> environment_pointers = pointers(environment);
    const pid_t parent = getpid();

    Pipe input{};
    Pipe out{};
    Pipe err{};
    try {
        if (launch.input != ChildInput::closed) {
            input = make_pipe();
        }
        if (launch.out != ChildOutput::file) {
            out = make_pipe();
        }
        if (launch.err != ChildOutput::file) {
            err = make_pipe();
        }
    } catch (...) {
        for (const int fd : {input.read, input.write, out.read, out.write, err.read, err.write}) {
            close_if_open(fd);
        }
        throw;
    }
    // The text is in the pipe before the child exists: a child that ends without reading it
    // cannot make this write raise SIGPIPE here.
    if (launch.input == ChildInput::text && !launch.input_text.empty()) {
        (void)!::write(input.write, launch.input_text.data(), launch.input_text.size());
    }
    // Closed before the child exists, so that no write of the child can ever be read.
    if (launch.out == ChildOutput::reader_gone) {
        close(out.read);
        out.read = -1;
    }
    if (launch.err == ChildOutput::reader_gone) {
        close(err.read);
        err.read = -1;
    }

    pid_ = fork();
    if (pid_ < 0) {
        for (const int fd : {input.read, input.write, out.read, out.write, err.read, err.write}) {
            close_if_open(fd);
        }
        throw std::runtime_error("cannot start " + launch.argv.front());
    }
    if (pid_ == 0) {
        // Dies with the parent, even when that is killed outright; the check after the prctl
        // covers a parent that was already gone before it took effect.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
            _exit(EXIT_CANNOT_START);
        }
        std::signal(SIGPIPE, launch.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        // A test started in the background of a script inherits SIGINT ignored; its children
        // start as from a terminal, so that what a signal does to them does not depend on that.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        const bool input_placed = launch.input == ChildInput::closed
                                      ? close(STDIN_FILENO) == 0 || errno == EBADF
                                      : dup2(input.read, STDIN_FILENO) >= 0;
        if (!input_placed ||
            !place_output(launch.out, launch.out_path.c_str(), out.write, STDOUT_FILENO) ||
            !place_output(launch.err, launch.err_path.c_str(), err.write, STDERR_FILENO) ||
            (launch.fd_3 >= 0 && launch.fd_3 != 3 && dup2(launch.fd_3, 3) < 0) ||
            (launch.fd_3 == 3 && fcntl(3, F_SETFD, 0) != 0) ||
            (!launch.working_dir.empty() && chdir(launch.working_dir.c_str()) != 0)) {
            _exit(EXIT_CANNOT_START);
        }
        execve(argv_pointers.front(), argv_pointers.data(), environment_pointers.data());
        _exit(EXIT_CANNOT_START);
    }
    close_if_open(input.read);
    close_if_open(out.write);
    close_if_open(err.write);
    if (launch.input == ChildInput::pipe) {
        input_fd_ = input.write;
    } else {
        close_if_open(input.write);
    }
    out_fd_ = out.read;
    err_fd_ = err.read;
}

ChildProcess::~ChildProcess() {
    kill_and_wait();
    close_fd(input_fd_);
    close_fd(out_fd_);
    close_fd(err_fd_);
}

void ChildProcess::close_fd(int& fd) {
    close_if_open(fd);
    fd = -1;
}

// Reads whatever the captured pipes hold, waiting up to limit for the first of it.
void ChildProcess::read_output(std::chrono::milliseconds limit) {
    std::array<pollfd, 2> fds{{{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}}};
    if (out_fd_ < 0 && err_fd_ < 0) {
        std::this_thread::sleep_for(limit);
        return;
    }
    const int ready = poll(fds.data(), fds.size(), static_cast<int>(limit.count()));
    if (ready <= 0) {
        return;
    }
    const std::array<int*, 2> owners{&out_fd_, &err_fd_};
    const std::array<std::string*, 2> sinks{&out_, &err_};
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) {
            continue;
        }
        std::array<char, 4096> buffer{};
        const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
        if (n <= 0) {
            close_fd(*owners[i]);
        } else {
            sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
        }
    }
}

std::optional<WaitStatus> ChildProcess::wait_for(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int raw = 0;
        const pid_t ended = waitpid(pid_, &raw, WNOHANG);
        if (ended == pid_) {
            status_ = WaitStatus{raw};
            break;
        }
        if (ended < 0) {
            throw std::runtime_error("lost track of child process " + std::to_string(pid_));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        read_output(std::min(left, POLL_INTERVAL));
    }
    // The rest of the output, up to the pipes' ends. A descendant that keeps a pipe open would
    // hold this up, so it gets no more than a short while.
    const auto drain_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((out_fd_ >= 0 || err_fd_ >= 0) && std::chrono::steady_clock::now() < drain_deadline) {
        read_output(POLL_INTERVAL);
    }
    return status_;
}

void ChildProcess::send_signal(int sig) {
    if (!status_) {
        kill(pid_, sig);
    }
}

bool ChildProcess::write_input(const std::string& text) {
    if (input_fd_ < 0) {
        return false;
    }
    // A child that has closed its end would otherwise stop the parent with SIGPIPE.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(input_fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return written == text.size();
}

void ChildProcess::close_input() {
    close_fd(input_fd_);
}

WaitStatus ChildProcess::kill_and_wait() {
    if (!status_) {
        kill(pid_, SIGKILL);
        int raw = 0;
        while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        status_ = WaitStatus{raw};
    }
    return *status_;
}

ChildRun run_child(const Launch& launch, std::chrono::milliseconds limit) {
    ChildProcess child(launch);
    ChildRun run;
    if (const auto status = child.wait_for(limit)) {
        run.status = *status;
    } else {
        run.timed_out = true;
        run.status = child.kill_and_wait();
        child.wait_for(std::chrono::milliseconds(0));
    }
    run.out = child.out();
    run.err = child.err();
    return run;
}
