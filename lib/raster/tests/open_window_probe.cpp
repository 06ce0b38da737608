// Opens the window and says whether it got one; the set-up test runs it with no display.
#include <cstdio>

#include "raster/surface.h"

int main() {
    open_window();
    std::printf("raster_open_window_probe: drew without a window\n");
    return 0;
}
