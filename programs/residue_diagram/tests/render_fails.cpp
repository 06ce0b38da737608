// Preloaded into the program under test: SDL_ttf fails to render any label, as it does when it
// runs out of memory.
#include <SDL_ttf.h>

extern "C" SDL_Surface* TTF_RenderText_Solid(TTF_Font* /*font*/, const char* /*text*/,
                                             SDL_Color /*fg*/) {
    TTF_SetError("no memory for the label (a failure made by the test)");
    return nullptr;
}
