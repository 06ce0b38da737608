// An X server of the test's own: Xvfb, with one 1024x768 screen of depth 24 and no window
// manager, so that a program's window lies at the top-left corner and nothing covers it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

// Whether the server resets each time its last client leaves, as an X server does by default
// (and as xvfb-run starts Xvfb): it then refuses whoever connects while it resets.
enum class ServerReset : std::uint8_t { never, after_last_client };

class VirtualDisplay {
public:
    // Starts the server on a display number that it picks itself among the free ones, so that
    // tests running side by side never share a display, and returns once it accepts clients.
    // The server's messages go to log_path. Throws std::runtime_error, with the log, when
    // the server does not come up within limit.
    VirtualDisplay(const std::string& xvfb, const std::string& log_path,
                   std::chrono::milliseconds limit, ServerReset reset = ServerReset::never);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", the value for DISPLAY.
    const std::string& name() const { return name_; }

    // What a window program needs to show its window here: DISPLAY, a window of the page's own
    // size where SDL 1.2 is sdl12-compat (which may scale it up), and LSAN_OPTIONS that leave out
    // of the sanitizer build's leak check what libX11, D-Bus and SDL keep until the process ends
    // (x11_leaks.supp). The video driver is left to the caller.
    std::vector<std::string> program_environment() const;

private:
    std::optional<ChildProcess> server_;
    std::string name_;
};
