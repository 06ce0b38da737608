// The drawing surface of a window program: an 800 by 600 page of 32-bit pixels, the colours
// every program maps, the pixel store, and the page cycle (clear, draw, present, wait).
#pragma once

#include <SDL.h>

#include "raster/page_size.h"

// The page every raster operation draws into: rows of w 32-bit pixels, exactly 4*w bytes apart,
// writable without locking, keeping its content across presentations. It is the video surface
// itself when that surface has these properties, otherwise a software surface of the program's
// own that present_page copies to the video surface. Set once by open_window.
extern SDL_Surface* screen;

// White (255, 255, 255) and black (0, 0, 0), mapped for the format of screen by open_window.
extern Uint32 colour_white;
extern Uint32 colour_black;

// Opens the 800x600 window, in this order (src/window_set_up.h says more of steps 1 to 3):
// 1. Asks sdl12-compat for a software presentation, through variables the user left unset.
// 2. Unless SDL_VIDEODRIVER names a driver, refuses a display that shows no window: prints
//    "PROGRAM: there is no display to open the window on" and exits with status 1.
// 3. Registers SDL_Quit at exit and initialises SDL video without its parachute, leaving SIGINT
//    and SIGTERM the dispositions they had, so that a signal ends the program.
// 4. Sets the 32-bit mode (hardware surface, double buffering asked for) and screen: a surface of
//    the program's own with force_own_surface or where the video surface cannot be drawn into
//    directly. Maps colour_white, then colour_black; the page is not cleared.
// When SDL fails it prints one line naming the program and SDL's reason on standard error and
// exits with status 1.
void open_window(bool force_own_surface = false);

// Makes screen a page in memory, never shown, with the channel masks given (0xFF000000 for the
// alpha channel or 0 for none), and maps colour_white and colour_black for it: for drawing a
// page without a window. Returns false, with screen left as it was, when SDL cannot make it.
bool open_page_in_memory(Uint32 red_mask, Uint32 green_mask, Uint32 blue_mask, Uint32 alpha_mask);

// Fills the whole page with colour_white.
void clear_page();

// Shows the page in the window (SDL_Flip), copying it to the video surface first if the program
// draws into a surface of its own. The page keeps its content afterwards.
void present_page();

// Blocks until a key is pressed or the window is asked to close, discarding every other event
// (key releases, mouse motion and buttons, activation, expose). Which key, and which of the two
// ended the wait, is not told. Returns at once if SDL reports an error while waiting.
void wait_key_or_quit();

// Stores colour at pixel (x, y) of screen: one multiplication, one addition and one store.
// Nothing is checked; the caller keeps 0 <= x < 800 and 0 <= y < 600.
inline void put_pixel(int x, int y, Uint32 colour) {
    static_cast<Uint32*>(screen->pixels)[y * screen->w + x] = colour;
}

// The colour stored at pixel (x, y), addressed as put_pixel does and likewise unchecked.
inline Uint32 get_pixel(int x, int y) {
    return static_cast<const Uint32*>(screen->pixels)[y * screen->w + x];
}
