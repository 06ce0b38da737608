// Preloaded into the program under test: TTF_Init fails as it does when FreeType cannot start.
#include <SDL.h>

extern "C" int TTF_Init() {
    SDL_SetError("FreeType refused to start (a failure made by the test)");
    return -1;
}
