#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "raster/surface.h"

namespace {

constexpr int SETTING_COUNT = 3;
const char* const SETTINGS[SETTING_COUNT] = {"SDL12COMPAT_OPENGL_SCALING", "SDL_RENDER_DRIVER",
                                             "SDL_FRAMEBUFFER_ACCELERATION"};

// Sets the settings as the user gave them (nullptr for unset), opens the window, and writes each
// setting's value then to standard error, as NAME=VALUE separated by blanks, or NAME unset. Runs
// in a child process of its own, so that each case opens the window once from a fresh start, as
// a program does.
[[noreturn]] void report_settings_after_open_window(const char* const (&user)[SETTING_COUNT]) {
    for (int i = 0; i < SETTING_COUNT; ++i) {
        if (user[i] == nullptr) {
            unsetenv(SETTINGS[i]);
        } else {
            setenv(SETTINGS[i], user[i], 1);
        }
    }
    open_window();
    std::string report;
    for (const char* name : SETTINGS) {
        const char* value = std::getenv(name);
        if (!report.empty()) {
            report += ' ';
        }
        report += name;
        if (value != nullptr) {
            report += '=';
            report += value;
        } else {
            report += " unset";
        }
    }
    std::fprintf(stderr, "%s\n", report.c_str());
    std::fflush(stderr);
    _exit(0);
}

// open_window fills in, for sdl12-compat, each setting of a plain software copy of the page that
// the environment leaves unset, and keeps every value the user gave, an empty one included.
TEST(OpenWindow, AsksForASoftwareCopyOfThePageUnlessTheUserChoseOtherwise) {
    const struct {
        const char* user[SETTING_COUNT];
        const char* after;
    } cases[] = {
        {{nullptr, nullptr, nullptr},
         "SDL12COMPAT_OPENGL_SCALING=0 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"},
        {{nullptr, "opengl", nullptr},
         "SDL12COMPAT_OPENGL_SCALING=0 SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=0"},
        {{"1", nullptr, "1"},
         "SDL12COMPAT_OPENGL_SCALING=1 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1"},
        {{"", "", ""},
         "SDL12COMPAT_OPENGL_SCALING= SDL_RENDER_DRIVER= SDL_FRAMEBUFFER_ACCELERATION="},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.after);
        std::string whole_report = "^";
        whole_report += row.after;
        whole_report += "\n$";
        EXPECT_EXIT(report_settings_after_open_window(row.user), testing::ExitedWithCode(0),
                    whole_report);
    }
}

}  // namespace
