// Preloaded into the program under test: SDL_ttf renders every label with one blank row more
// below it than the font's height, as a renderer that measures one way and draws another would.
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstddef>
#include <cstring>

extern "C" SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    using Render = SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color);
    const auto real = reinterpret_cast<Render>(dlsym(RTLD_NEXT, "TTF_RenderText_Solid"));
    SDL_Surface* rendered = real(font, text, fg);
    if (rendered == nullptr) {
        return nullptr;
    }
    SDL_Surface* taller =
        SDL_CreateRGBSurface(SDL_SWSURFACE, rendered->w, rendered->h + 1, 8, 0, 0, 0, 0);
    if (taller != nullptr) {
        SDL_SetPalette(taller, SDL_LOGPAL, rendered->format->palette->colors, 0,
                       rendered->format->palette->ncolors);
        SDL_SetColorKey(taller, SDL_SRCCOLORKEY, 0);
        std::memset(taller->pixels, 0,
                    static_cast<std::size_t>(taller->pitch) * static_cast<std::size_t>(taller->h));
        for (int y = 0; y < rendered->h; ++y) {
            std::memcpy(
                static_cast<Uint8*>(taller->pixels) + std::ptrdiff_t{y} * taller->pitch,
                static_cast<const Uint8*>(rendered->pixels) + std::ptrdiff_t{y} * rendered->pitch,
                static_cast<std::size_t>(rendered->w));
        }
    }
    SDL_FreeSurface(rendered);
    return taller;
}
