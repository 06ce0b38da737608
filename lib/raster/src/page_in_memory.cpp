/*
 * Builds the page in a local and publishes it, with its two mapped colours, through the shared
 * globals only once its pixels exist.
 */
#include "raster/surface.h"

bool open_page_in_memory(Uint32 red_mask, Uint32 green_mask, Uint32 blue_mask, Uint32 alpha_mask) {
    constexpr int BITS_PER_PIXEL = 32;
    SDL_Surface* page =
        SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, BITS_PER_PIXEL, red_mask,
                             green_mask, blue_mask, alpha_mask);
    if (page == nullptr || page->pixels == nullptr) {
        // SDL_FreeSurface ignores null, so one branch serves both failures.
        SDL_FreeSurface(page);
        return false;
    }
    screen = page;
    colour_white = SDL_MapRGB(screen->format, 255, 255, 255);
    colour_black = SDL_MapRGB(screen->format, 0, 0, 0);
    return true;
}
