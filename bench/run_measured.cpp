// Runs a program several times and prints, for each run, its wall time from fork to exit in
// nanoseconds, its peak resident memory in KiB and its exit status, on one line:
//   run_measured [--runs N] [--stdin FILE] [--cwd DIR] [--env NAME=VALUE]... -- PROGRAM
// The program's standard output goes to /dev/null; the environment given by --env is set in the
// program only. Kept small and started with a plain fork, because a child's peak resident memory
// counts the pages it had before exec too: a large parent (a Python driver, say) would show
// through it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_VARIABLES = 16;
constexpr int EXIT_USAGE = 2;

long long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int usage() {
    std::fputs(
        "usage: run_measured [--runs N] [--stdin FILE] [--cwd DIR] [--env NAME=VALUE]..."
        " -- PROGRAM\n",
        stderr);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 1;
    const char* input = "/dev/null";
    const char* working_dir = nullptr;
    char* variables[MAX_VARIABLES] = {};
    int variable_count = 0;
    char* program = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && has_value) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--stdin") == 0 && has_value) {
            input = argv[++i];
        } else if (std::strcmp(argv[i], "--cwd") == 0 && has_value) {
            working_dir = argv[++i];
        } else if (std::strcmp(argv[i], "--env") == 0 && has_value &&
                   variable_count < MAX_VARIABLES) {
            variables[variable_count++] = argv[++i];
        } else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc) {
            program = argv[++i];
        } else {
            return usage();
        }
    }
    if (program == nullptr || runs < 1) {
        return usage();
    }

    for (int run = 0; run < runs; ++run) {
        const long long start = now_ns();
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("run_measured: fork");
            return 1;
        }
        if (pid == 0) {
            const int in_fd = open(input, O_RDONLY | O_CLOEXEC);
            const int out_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (in_fd < 0 || out_fd < 0 || dup2(in_fd, STDIN_FILENO) < 0 ||
                dup2(out_fd, STDOUT_FILENO) < 0 ||
                (working_dir != nullptr && chdir(working_dir) != 0)) {
                _exit(127);
            }
            for (int v = 0; v < variable_count; ++v) {
                putenv(variables[v]);
            }
            char* child_argv[] = {program, nullptr};
            execv(program, child_argv);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) {
            std::perror("run_measured: wait4");
            return 1;
        }
        const long long wall = now_ns() - start;
        const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::printf("%lld %ld %d\n", wall, usage.ru_maxrss, exit_status);
    }
    return 0;
}
