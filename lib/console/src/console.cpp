/*
 * Flushes standard output, then either reports a failed write or waits for one last character.
 */
#include "console/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "last_character.h"

int finish_console_program() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // Saved first, as the calls below may change errno.
        const int error = errno;
        std::fprintf(stderr, "%s: could not write the output: %s\n", program_invocation_short_name,
                     error != 0 ? std::strerror(error) : "write error");
        return 1;
    }
    read_last_character();
    return 0;
}
