// Preloaded into the program under test: SDL_ttf renders every label at its size but blank, as it
// does with a font whose glyphs have boxes and no ink.
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstring>

extern "C" SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
    using Render = SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color);
    const auto real = reinterpret_cast<Render>(dlsym(RTLD_NEXT, "TTF_RenderText_Solid"));
    SDL_Surface* surface = real(font, text, fg);
    if (surface != nullptr) {
        std::memset(
            surface->pixels, static_cast<int>(surface->format->colorkey),
            static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
    }
    return surface;
}
