// The steps of open_window that come before and around SDL_Init, kept apart from the page cycle.
#pragma once

// Sets SDL12COMPAT_OPENGL_SCALING=0, SDL_RENDER_DRIVER=software and
// SDL_FRAMEBUFFER_ACCELERATION=0, each only where it has no value yet: on sdl12-compat they make
// SDL2 copy the page to the window in software instead of through OpenGL; classic SDL 1.2
// ignores them.
void prefer_software_presentation();

// Unless SDL_VIDEODRIVER names a driver, lets SDL choose one in a child process and names it in
// SDL_VIDEODRIVER; when that is none, or one that shows no window (caca, aalib, offscreen,
// dummy), prints "PROGRAM: there is no display to open the window on" and exits with status 1.
// Where SDL will connect to an X display (the trial's choice, or SDL_VIDEODRIVER=x11), a
// connection to it is held until release_display_hold, which open_window calls once SDL_Init
// has made its own: an X server that resets when its last client leaves would otherwise reset
// while SDL connects, and refuse it.
void refuse_drivers_without_a_window();
void release_display_hold();

// Keep the dispositions of SIGINT and SIGTERM before SDL_Init, and give them back after it.
void remember_interrupt_dispositions();
void give_back_interrupt_dispositions();
