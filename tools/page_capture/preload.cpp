// Loaded into a window program with LD_PRELOAD: keeps each page the program presents as a PNG
// file and answers each of its waits for a key with the next token of a script. Both come from
// the environment: CAPTURE_DIR receives page-NNN.png and events.log, CAPTURE_SCRIPT holds the
// comma-separated tokens. Without CAPTURE_DIR every call passes straight through.
//
// Exit statuses of its own: 97 when a wait finds the script used up, 98 for an unknown token,
// 99 when a page or the log cannot be written.
#include "page_capture.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

const int EXIT_UNSCRIPTED = 97;
const int EXIT_UNKNOWN_TOKEN = 98;
const int EXIT_CAPTURE_FAILED = 99;

// Far more than any event queue holds; only there so a queue that never fills cannot hang us.
const int FLOOD_LIMIT = 100000;

[[noreturn]] void fail(int status, const std::string& message) {
    std::fprintf(stderr, "page_capture: %s\n", message.c_str());
    std::fflush(stderr);
    _exit(status);
}

const char* capture_dir() {
    static const char* const dir = std::getenv("CAPTURE_DIR");
    return dir;
}

const std::vector<std::string>& script() {
    static const std::vector<std::string> tokens = [] {
        std::vector<std::string> parsed;
        const char* text = std::getenv("CAPTURE_SCRIPT");
        std::string token;
        for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
            if (*c == ',') {
                parsed.push_back(token);
                token.clear();
            } else {
                token += *c;
            }
        }
        if (!token.empty()) {
            parsed.push_back(token);
        }
        return parsed;
    }();
    return tokens;
}

std::size_t next_token = 0;
bool waiting = false;
bool key_queued_at_set_up = false;
int pages_presented = 0;

// One open, write and close per line, so a line survives the _exit that may follow it.
void append_to_log(const std::string& line) {
    const std::string path = std::string(capture_dir()) + "/events.log";
    const std::string text = line + "\n";
    errno = 0;
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        // A short write that sets no error is one that ran out of room.
        fail(EXIT_CAPTURE_FAILED,
             "cannot append to " + path + ": " + std::strerror(errno != 0 ? errno : ENOSPC));
    }
    close(fd);
}

template <typename Function>
Function next_definition(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        fail(EXIT_CAPTURE_FAILED, std::string("cannot find the real ") + name);
    }
    return reinterpret_cast<Function>(symbol);
}

SDL_Event key_event(Uint8 type) {
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.unicode = type == SDL_KEYDOWN ? '\r' : 0;
    return event;
}

SDL_Event motion_event() {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = 400;
    event.motion.y = 300;
    event.motion.xrel = 1;
    return event;
}

SDL_Event button_event(Uint8 type) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 400;
    event.button.y = 300;
    return event;
}

SDL_Event quit_event() {
    SDL_Event event{};
    event.quit.type = SDL_QUIT;
    return event;
}

// The events a wait must skip, in the order they are pushed.
std::vector<SDL_Event> noise_events() {
    return {key_event(SDL_KEYUP), motion_event(), button_event(SDL_MOUSEBUTTONDOWN),
            button_event(SDL_MOUSEBUTTONUP)};
}

void push(SDL_Event event) {
    if (SDL_PushEvent(&event) != 0) {
        fail(EXIT_CAPTURE_FAILED, std::string("cannot push an event: ") + SDL_GetError());
    }
}

// Fills the queue, then takes one skippable event back out so the key still fits as the last
// event: the wait must pass over a full queue of noise before it reaches the key.
void flood_then_key() {
    const std::vector<SDL_Event> noise = noise_events();
    int pushed = 0;
    for (;; ++pushed) {
        SDL_Event event = noise[static_cast<std::size_t>(pushed) % noise.size()];
        if (SDL_PushEvent(&event) != 0) {
            break;
        }
        if (pushed == FLOOD_LIMIT) {
            fail(EXIT_CAPTURE_FAILED, "the event queue never filled");
        }
    }
    SDL_Event removed;
    const Uint32 noise_mask =
        SDL_KEYUPMASK | SDL_MOUSEMOTIONMASK | SDL_MOUSEBUTTONDOWNMASK | SDL_MOUSEBUTTONUPMASK;
    if (SDL_PeepEvents(&removed, 1, SDL_GETEVENT, noise_mask) != 1) {
        fail(EXIT_CAPTURE_FAILED, "cannot make room for the key in a full queue");
    }
    push(key_event(SDL_KEYDOWN));
}

void start_wait() {
    if (next_token + 1 == script().size() && script()[next_token] == "again") {
        next_token = 0;
    }
    if (next_token == script().size()) {
        append_to_log("wait unscripted");
        fail(EXIT_UNSCRIPTED, "the program waits once more than its script allows");
    }
    append_to_log("wait");
    const std::string& token = script()[next_token++];
    if (token == "key" || token == "quit") {
        for (const SDL_Event& event : noise_events()) {
            push(event);
        }
        push(token == "key" ? key_event(SDL_KEYDOWN) : quit_event());
    } else if (token == "flood") {
        flood_then_key();
    } else if (token == "hold") {
        // Nothing is pushed: the wait lasts until something outside the script ends it.
    } else if (token != "queued" || next_token != 1) {
        // A "queued" key exists only for the first wait; a later one would wait forever.
        fail(EXIT_UNKNOWN_TOKEN, "unknown script token '" + token + "' here");
    }
}

void save_page(SDL_Surface* screen) {
    char name[32];
    std::snprintf(name, sizeof name, "/page-%03d.png", ++pages_presented);
    try {
        write_png(capture_dir() + std::string(name), page_from_surface(screen));
    } catch (const std::exception& error) {
        fail(EXIT_CAPTURE_FAILED, error.what());
    }
    append_to_log("present");
}

}  // namespace

extern "C" SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    static const auto real =
        next_definition<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
    SDL_Surface* const screen = real(width, height, bpp, flags);
    if (capture_dir() != nullptr && screen != nullptr && !key_queued_at_set_up &&
        !script().empty() && script().front() == "queued") {
        key_queued_at_set_up = true;
        push(key_event(SDL_KEYDOWN));
    }
    return screen;
}

extern "C" int SDL_Flip(SDL_Surface* screen) {
    static const auto real = next_definition<int (*)(SDL_Surface*)>("SDL_Flip");
    const int result = real(screen);
    if (capture_dir() != nullptr && screen != nullptr) {
        save_page(screen);
    }
    return result;
}

// A program's wait loop calls this again for every event it skips; a new wait begins only after
// a key or a quit request has been handed out.
extern "C" int SDL_WaitEvent(SDL_Event* event) {
    static const auto real = next_definition<int (*)(SDL_Event*)>("SDL_WaitEvent");
    if (capture_dir() != nullptr && !waiting) {
        start_wait();
        waiting = true;
    }
    const int result = real(event);
    if (result != 0 && event != nullptr &&
        (event->type == SDL_KEYDOWN || event->type == SDL_QUIT)) {
        waiting = false;
    }
    return result;
}
