// Standard input in a web browser is no terminal: the page around the program hands it the first
// character typed, through Module.readCharacter, a promise that the program sleeps on until a key
// types one.
#include "last_character.h"

#include <emscripten.h>

namespace {

// The character typed, or -1 (end of input) on a page that offers no keyboard.
EM_ASYNC_JS(int, read_typed_character, (), {
    if (!Module["readCharacter"])
        return -1;
    return await Module["readCharacter"]();
});

}  // namespace

void read_last_character() {
    (void)read_typed_character();
}
