#include "console_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "page_capture.h"

namespace {

enum class Output { pipe, file, reader_gone };

ProgramRun run(const std::string& path, Input input, Output output, const char* stdout_path,
               const std::vector<std::string>& environment, bool sigpipe_ignored) {
    int in_pipe[2];
    int out_pipe[2];
    int err_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        std::abort();
    }
    if (output == Output::reader_gone) {
        // Closed before the child exists, so that no write of the child can ever be read.
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }
    // The character is in the pipe before the child exists: a child that ends without reading
    // it cannot make this write raise SIGPIPE in the test.
    if (input == Input::one_character) {
        (void)!write(in_pipe[1], "q", 1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Set either way: the child must not inherit whatever the test's own caller chose.
        signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
        if (input == Input::closed) {
            close(STDIN_FILENO);
        } else {
            dup2(in_pipe[0], STDIN_FILENO);
        }
        if (output == Output::file) {
            const int fd = open(stdout_path, O_WRONLY);
            dup2(fd, STDOUT_FILENO);
        } else {
            dup2(out_pipe[1], STDOUT_FILENO);
        }
        dup2(err_pipe[1], STDERR_FILENO);
        for (int fd :
             {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        for (const std::string& entry : environment) {
            if (entry.starts_with('-')) {
                unsetenv(entry.c_str() + 1);
            } else {
                putenv(const_cast<char*>(entry.c_str()));
            }
        }
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    close(in_pipe[1]);

    ProgramRun result{{}, {}, -1};
    if (out_pipe[0] < 0) {
        // Nothing to read from standard output: drain standard error alone.
        out_pipe[0] = open("/dev/null", O_RDONLY);
    }
    drain_child_output(pid, out_pipe[0], err_pipe[0], result.out, result.err);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

ProgramRun run_program(const std::string& path, Input input, const char* stdout_path,
                       const std::vector<std::string>& environment) {
    return run(path, input, stdout_path != nullptr ? Output::file : Output::pipe, stdout_path,
               environment, false);
}

ProgramRun run_program_reader_gone(const std::string& path, bool sigpipe_ignored) {
    return run(path, Input::one_character, Output::reader_gone, nullptr, {}, sigpipe_ignored);
}
