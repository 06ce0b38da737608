// residue_diagram's explorer entry: the residues modulo m * k mapped to their pairs modulo m and
// k, for moduli of the learner's own.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <numeric>

#include "explore/entry.h"
#include "explore/numbers.h"
#include "explore/text.h"
#include "raster/raster.h"
#include "residue_diagram/data.h"
#include "residue_diagram/diagram.h"

namespace residue_diagram {

namespace {

std::string help() {
    return "nt-explore residue_diagram M K\n" +
           explore::tr(
               "  Maps the residues modulo M*K to their pairs modulo M and K, one row "
               "each, as\n"
               "  residue_diagram does for 4 3. M and K are at least 2 and M*K at most 27. "
               "When M and\n"
               "  K share a factor, some pairs are hit twice and some never, and the run "
               "says so.\n"
               "  Reads times.ttf from the folder it runs in, as residue_diagram does.\n") +
           explore::own_numbers_line("4 3");
}

std::string read(const std::vector<std::string>& numbers) {
    if (numbers.size() != 2) {
        return explore::tr("residue_diagram takes two numbers, the moduli M and K");
    }
    int m = 0;
    int k = 0;
    if (!explore::read_number(numbers[0], INT_MAX, m) ||
        !explore::read_number(numbers[1], INT_MAX, k)) {
        return explore::format(explore::tr("residue_diagram: {0} and {1} must be whole numbers"),
                               {explore::quoted(numbers[0]), explore::quoted(numbers[1])});
    }
    if (m < 2 || k < 2 || std::int64_t{m} * k > MAX_ROWS) {
        return explore::tr(
            "residue_diagram: M and K must be at least 2 with M*K at most 27, the "
            "rows the page holds");
    }
    first_modulus = m;
    second_modulus = k;
    return "";
}

std::vector<std::string> notes() {
    std::vector<std::string> lines;
    const int g = std::gcd(first_modulus, second_modulus);
    if (g > 1) {
        const int rows = first_modulus * second_modulus;
        lines.push_back(explore::format(
            explore::tr("{0} and {1} share the factor {2}: {3} of the {4} pairs are hit {2} times "
                        "each and the other {5} never, so the map is no isomorphism"),
            {first_modulus, second_modulus, g, rows / g, rows, rows - rows / g}));
    }
    return lines;
}

int run() {
    run_residue_diagram();
    return 0;
}

explore::PageDrawn draw_page(int /*page*/) {
    clear_page();
    // The font, once open, stays open for the next page (the web page redraws at every change
    // of the numbers); each page's labels are checked with it before they are drawn.
    if (label_font == nullptr) {
        open_label_font();
    } else {
        check_page_labels();
    }
    draw_diagram();
    std::fflush(stdout);
    return {};
}

}  // namespace

extern const explore::Entry explorer{help, "4 3", read, notes, run, draw_page, page_data};

}  // namespace residue_diagram
