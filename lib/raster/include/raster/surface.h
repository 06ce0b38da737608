// The drawing surface of a window program: an 800 by 600 page of 32-bit pixels, the colours
// every program maps, the pixel store, and the page cycle (clear, draw, present, wait).
#pragma once

#include <SDL.h>

inline constexpr int SCREEN_WIDTH = 800;
inline constexpr int SCREEN_HEIGHT = 600;

// The page every raster operation draws into: rows of w 32-bit pixels, exactly 4*w bytes apart,
// writable without locking, keeping its content across presentations. It is the video surface
// itself when that surface has these properties, otherwise a software surface of the program's
// own that present_page copies to the video surface. Set once by open_window.
extern SDL_Surface* screen;

// White (255, 255, 255) and black (0, 0, 0), mapped for the format of screen by open_window.
extern Uint32 colour_white;
extern Uint32 colour_black;

// Initialises SDL video without its parachute, registers SDL_Quit to run at exit, sets the
// 800x600 32-bit mode (hardware surface, double buffering requested), sets screen and maps
// colour_white then colour_black. It does not clear the page: the program maps its own colours
// first and then calls clear_page. If SDL cannot be initialised or the mode cannot be set, it
// prints one line naming the program and SDL's reason on standard error and exits with status 1.
// When SDL_VIDEODRIVER is unset or empty, SDL first chooses its driver in a child process; if
// that is one which shows no window (caca, aalib, offscreen, dummy) or none starts, it prints
// "PROGRAM: there is no display to open the window on" and exits with status 1, before SDL is
// started in the program itself. A driver named in SDL_VIDEODRIVER is used as it is.
// Afterwards SIGINT and SIGTERM have the dispositions the program started with, not SDL's close
// request: a signal ends the program by its default action.
// With force_own_surface the program always draws into a surface of its own, as it does on a
// video surface that must be locked, has another pitch or is truly double-buffered.
// First of all it sets SDL12COMPAT_OPENGL_SCALING=0, SDL_RENDER_DRIVER=software and
// SDL_FRAMEBUFFER_ACCELERATION=0 in the environment, each only where it has no value yet: on
// sdl12-compat they make SDL2 copy the page to the window in software instead of through
// OpenGL; classic SDL 1.2 ignores them.
void open_window(bool force_own_surface = false);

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
