// The least a console program of the suite has to do: write its text, the very bytes the program
// writes, in one write, then read one character. CONSOLE_TEXT_HEADER names the header, made at
// build time from the program's own output, that defines CONSOLE_TEXT.
#include <unistd.h>

#include CONSOLE_TEXT_HEADER

int main() {
    if (write(STDOUT_FILENO, CONSOLE_TEXT, sizeof CONSOLE_TEXT) !=
        static_cast<ssize_t>(sizeof CONSOLE_TEXT)) {
        return 1;
    }
    char key = 0;
    if (read(STDIN_FILENO, &key, 1) < 0) {
        return 1;
    }
    return 0;
}
