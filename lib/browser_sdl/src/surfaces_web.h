// Surfaces that live wholly in memory, made by this layer where the browser's SDL would make a
// canvas: 8-bit surfaces with a palette and a colour key, laid out as SDL 1.2 lays them out.
#pragma once

#include <SDL.h>

// A cleared 8-bit surface of width by height pixels with a 256-colour palette, its rows pitch
// bytes apart (the width rounded up to a multiple of 4); null if memory runs out. Released by
// SDL_FreeSurface like any other.
SDL_Surface* create_palette_surface(int width, int height);

// Makes palette index key transparent: blits copy every other pixel and leave these alone.
void set_palette_key(SDL_Surface* surface, Uint8 key);
