// The least a window program of the suite has to do: set up the 800x600 32-bit window as the
// programs do, map white, clear the page, and present it with waits for a key between the
// presents, in the order PAGE_CYCLE gives ('p' presents the page, 'w' waits for a key). Nothing
// is drawn, so the page is still clear at every later present and is not cleared again. With
// OPEN_FONT it also starts SDL_ttf and opens FONT_FILE at FONT_SIZE, and closes it at the end,
// without rendering any text.
#include <SDL.h>

#include "raster/page_size.h"

#if OPEN_FONT
#include <SDL_ttf.h>
#endif

namespace {

void wait_for_key() {
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) {
            return;
        }
    }
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        return 1;
    }
    SDL_Surface* const screen =
        SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen == nullptr) {
        return 1;
    }
    // White is the one colour a page with nothing drawn on it needs.
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
#if OPEN_FONT
    if (TTF_Init() != 0) {
        return 1;
    }
    TTF_Font* const font = TTF_OpenFont(FONT_FILE, FONT_SIZE);
    if (font == nullptr) {
        return 1;
    }
#endif

    SDL_FillRect(screen, nullptr, white);
    for (const char* step = PAGE_CYCLE; *step != '\0'; ++step) {
        if (*step == 'w') {
            wait_for_key();
        } else {
            SDL_Flip(screen);
        }
    }

#if OPEN_FONT
    TTF_CloseFont(font);
    TTF_Quit();
#endif
    SDL_Quit();
    return 0;
}
