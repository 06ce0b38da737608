#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "file_text.h"

namespace {

const std::chrono::milliseconds STOP_LIMIT{5000};

// Reads what the server writes on its display-number pipe up to the line break; "" when the
// pipe closes first (the server died) or limit runs out.
std::string read_display_number(int fd, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string number;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return "";
        }
        char c = 0;
        if (read(fd, &c, 1) != 1) {
            return "";
        }
        if (c == '\n') {
            return number;
        }
        number += c;
    }
}

// SIGTERM, then SIGKILL when the server has not ended within STOP_LIMIT.
void stop(ChildProcess& server) {
    server.send_signal(SIGTERM);
    if (!server.wait_for(STOP_LIMIT)) {
        server.kill_and_wait();
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& xvfb, const std::string& log_path,
                               std::chrono::milliseconds limit, ServerReset reset) {
    int number_pipe[2];
    if (pipe2(number_pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot create the pipe for the display number");
    }
    // -displayfd makes the server take the first free display number and write it to fd 3 once
    // it accepts clients; -noreset keeps it from resetting each time its last client leaves.
    Launch launch;
    launch.argv = {xvfb, "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    if (reset == ServerReset::never) {
        launch.argv.emplace_back("-noreset");
    }
    launch.out = ChildOutput::file;
    launch.err = ChildOutput::file;
    launch.err_path = log_path;
    launch.fd_3 = number_pipe[1];
    try {
        server_.emplace(launch);
    } catch (...) {
        close(number_pipe[0]);
        close(number_pipe[1]);
        throw;
    }
    close(number_pipe[1]);
    const std::string number = read_display_number(number_pipe[0], limit);
    close(number_pipe[0]);
    if (number.empty()) {
        stop(*server_);
        throw std::runtime_error(xvfb + " did not come up; its log:\n" + file_text(log_path));
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) {
        stop(*server_);
    }
}

std::vector<std::string> VirtualDisplay::program_environment() const {
    const char* existing = std::getenv("LSAN_OPTIONS");
    const std::string options =
        (existing == nullptr || *existing == '\0' ? std::string() : std::string(existing) + ":") +
        "suppressions=" + LEAK_SUPPRESSIONS;
    return {"DISPLAY=" + name_, "SDL12COMPAT_WINDOW_SCALING=1", "LSAN_OPTIONS=" + options};
}
