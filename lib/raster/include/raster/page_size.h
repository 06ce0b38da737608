// The size of every window program's page, in pixels: the one place it is written. The tests,
// the benchmarks and the web page (through the modules) take it from here.
#pragma once

inline constexpr int SCREEN_WIDTH = 800;
inline constexpr int SCREEN_HEIGHT = 600;
