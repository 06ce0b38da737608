// residue_diagram's explorer entry: the residues modulo m * k mapped to their pairs modulo m and
// k, for moduli of the learner's own.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <numeric>

#include "explore/entry.h"
#include "explore/numbers.h"
#include "raster/raster.h"
#include "residue_diagram/data.h"
#include "residue_diagram/diagram.h"

namespace residue_diagram {

namespace {

std::string help() {
    return "nt-explore residue_diagram M K\n"
           "  Maps the residues modulo M*K to their pairs modulo M and K, one row each, as\n"
           "  residue_diagram does for 4 3. M and K are at least 2 and M*K at most 27. When M and\n"
           "  K share a factor, some pairs are hit twice and some never, and the run says so.\n"
           "  Reads times.ttf from the folder it runs in, as residue_diagram does.\n"
           "  Its own numbers: 4 3\n";
}

std::string read(const std::vector<std::string>& numbers) {
    if (numbers.size() != 2) {
        return "residue_diagram takes two numbers, the moduli M and K";
    }
    int m = 0;
    int k = 0;
    if (!explore::read_number(numbers[0], INT_MAX, m) ||
        !explore::read_number(numbers[1], INT_MAX, k)) {
        return "residue_diagram: " + explore::quoted(numbers[0]) + " and " +
               explore::quoted(numbers[1]) + " must be whole numbers";
    }
    if (m < 2 || k < 2 || std::int64_t{m} * k > MAX_ROWS) {
        return "residue_diagram: M and K must be at least 2 with M*K at most 27, the rows the "
               "page holds";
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
        lines.push_back(std::to_string(first_modulus) + " and " + std::to_string(second_modulus) +
                        " share the factor " + std::to_string(g) + ": " + std::to_string(rows / g) +
                        " of the " + std::to_string(rows) + " pairs are hit " + std::to_string(g) +
                        " times each and the other " + std::to_string(rows - rows / g) +
                        " never, so the map is no isomorphism");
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
