// Loaded with LD_PRELOAD into a window program or its floor: answers each wait for a key with a
// single key press and does nothing else, so that both sides of a measurement pay the same small
// price for being driven headless (the page-capture tool writes a PNG file at every present,
// which would swamp the figures).
//
// With BENCH_IDLE_FD set to an open file descriptor it answers no wait at all: at the start of
// the first wait it writes one byte to that descriptor, so that whoever reads it knows the
// program now sits waiting, and the wait goes on until the program is ended from outside.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// -1 when waits are answered.
int idle_notice_fd() {
    static const int fd = [] {
        const char* text = std::getenv("BENCH_IDLE_FD");
        return text != nullptr && *text != '\0' ? std::atoi(text) : -1;
    }();
    return fd;
}

bool waiting = false;
bool idle_notice_sent = false;

void begin_wait() {
    if (idle_notice_fd() < 0) {
        SDL_Event key{};
        key.key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_RETURN;
        if (SDL_PushEvent(&key) != 0) {
            std::fprintf(stderr, "key_preload: cannot push a key: %s\n", SDL_GetError());
            _exit(99);
        }
    } else if (!idle_notice_sent) {
        idle_notice_sent = true;
        const char notice = 'w';
        if (write(idle_notice_fd(), &notice, 1) != 1) {
            _exit(99);
        }
    }
}

}  // namespace

// A wait loop calls this once for each event it skips; a new wait begins only after a key or a
// quit request has been handed out.
extern "C" int SDL_WaitEvent(SDL_Event* event) {
    static const auto real =
        reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_NEXT, "SDL_WaitEvent"));
    if (real == nullptr) {
        std::fprintf(stderr, "key_preload: cannot find the real SDL_WaitEvent\n");
        _exit(99);
    }
    if (!waiting) {
        begin_wait();
        waiting = true;
    }
    const int result = real(event);
    if (result != 0 && event != nullptr &&
        (event->type == SDL_KEYDOWN || event->type == SDL_QUIT)) {
        waiting = false;
    }
    return result;
}
