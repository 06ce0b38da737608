// The ending of a console program in a web browser. Standard input there is no terminal: the page
// around the program hands it the first character typed, through Module.readCharacter, a promise
// that the program sleeps on until a key types one.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "congruence/console.h"

namespace {

// The character typed, or -1 (end of input) on a page that offers no keyboard.
EM_ASYNC_JS(int, read_typed_character, (), {
    if (!Module["readCharacter"])
        return -1;
    return await Module["readCharacter"]();
});

}  // namespace

int finish_console_program() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: could not write the output: %s\n", program_invocation_short_name,
                     error != 0 ? std::strerror(error) : "write error");
        return 1;
    }
    (void)read_typed_character();
    return 0;
}
