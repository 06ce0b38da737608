// matrix_powers' explorer entry: the powers of an s by s band matrix modulo m, for a modulus and
// a size of the learner's own.
#include <climits>
#include <cstdio>

#include "explore/entry.h"
#include "explore/numbers.h"
#include "explore/text.h"
#include "matrix_powers/data.h"
#include "matrix_powers/matrix.h"
#include "raster/raster.h"

namespace matrix_powers {

namespace {

static_assert(MIN_MODULUS == MIN_MATRIX_SIZE, "one lower limit for both numbers");

std::string help() {
    return "nt-explore matrix_powers M S\n" +
           explore::tr(
               "  Draws the powers modulo M (2 to 12) of the S by S band matrix (S from 2 to 9), "
               "page\n"
               "  after page, until a power is diagonal with no zero on its diagonal or the "
               "exponent\n"
               "  499, as matrix_powers does for 6 7. Values above 5 take greys spread evenly "
               "from\n"
               "  205 to 55; grids of 8 and 9 cells stand 17 pixels apart across and 9 down.\n") +
           explore::own_numbers_line("6 7");
}

// Returns an empty string on success and a message otherwise. The globals are set only after every
// check, so refused numbers leave the previous modulus and size in place.
std::string read(const std::vector<std::string>& numbers) {
    if (numbers.size() != 2) {
        return explore::tr("matrix_powers takes two numbers, the modulus M and the size S");
    }
    int m = 0;
    int s = 0;
    // The limit is INT_MAX rather than 12 or 9, so that a number such as 13 is refused by the
    // range checks below, with their own message.
    if (!explore::read_number(numbers[0], INT_MAX, m) ||
        !explore::read_number(numbers[1], INT_MAX, s)) {
        return explore::format(explore::tr("matrix_powers: {0} and {1} must be whole numbers"),
                               {explore::quoted(numbers[0]), explore::quoted(numbers[1])});
    }
    // cell_colour has 12 entries and is filled without a bounds check, and a modulus of 0 would
    // keep reduce_modulo subtracting for ever.
    if (m < MIN_MODULUS || m > MAX_MODULUS) {
        return explore::tr("matrix_powers: the modulus M must be 2 to 12");
    }
    // Matrix has 9 rows and columns, and the loops over matrix_size rely on this limit.
    if (s < MIN_MATRIX_SIZE || s > MAX_MATRIX_SIZE) {
        return explore::tr("matrix_powers: the size S must be 2 to 9");
    }
    matrix_modulus = m;
    matrix_size = s;
    return "";
}

std::vector<std::string> notes() {
    return {};
}

int run() {
    show_matrix_powers();
    return 0;
}

// The page must be at least 1, since 0 makes run_matrix_powers present and wait. Colours are
// mapped before drawing because they depend on the modulus. A page past the end gives the last
// one: page 2 for 6 7 returns page 1.
explore::PageDrawn draw_page(int page) {
    clear_page();
    map_cell_colours();
    const PowersPage shown = run_matrix_powers(page);
    std::fflush(stdout);
    return {shown.page, shown.last};
}

}  // namespace

// Without extern, a const at namespace scope would be invisible to other source files.
extern const explore::Entry explorer{help, "6 7", read, notes, run, draw_page, page_data};

}  // namespace matrix_powers
