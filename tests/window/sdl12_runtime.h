// Which SDL 1.2 a window program really runs on, and what showing a page costs it there. SDL 1.2
// is either the classic library or sdl12-compat over SDL2, and a test run meant for one can
// silently load the other (LD_LIBRARY_PATH, a system that has the other installed). Under X11,
// sdl12-compat would show the page through Mesa's llvmpipe, with some thirty threads, unless the
// programs ask it for a plain software copy; they do, so each runs on a single thread.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

// Success when the running process pid maps exactly one SDL 1.2 library, maps SDL2 exactly when
// that library is sdl12-compat's (the system's, or one unpacked in a folder of its own), and runs
// on one thread. DEMOS_EXPECTED_SDL12, "sdl12-compat" or "classic", says which one it must be
// (the test command sets it for every lane); unset, either will do.
testing::AssertionResult runs_on_expected_sdl12_with_one_thread(pid_t pid);
