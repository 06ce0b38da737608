// Standard input in a web browser is no terminal: the first character typed on the page's
// terminal area is read through the same wait as a window program's, the page's wait protocol
// (web/wait_protocol.js), which keeps the keys typed before the read and sleeps until a key
// types one.
#include "last_character.h"

#include <emscripten.h>

namespace {

// The character typed, or -1 at the end of input (the page asked the program to close).
EM_ASYNC_JS(int, read_typed_character, (), { return await pageWaits().readCharacter(); });

}  // namespace

void read_last_character() {
    (void)read_typed_character();
}
