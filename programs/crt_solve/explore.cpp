// crt_solve's explorer entry: 2 to 6 congruences x = R (mod M) of the learner's own, solved by
// the program's own steps.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <numeric>

#include "console/console.h"
#include "crt_solve/data.h"
#include "crt_solve/general.h"
#include "crt_solve/solver.h"
#include "explore/entry.h"
#include "explore/numbers.h"
#include "explore/text.h"

namespace crt_solve {

namespace {

// Two is also the smallest count for which equation_count_word has a word; a single congruence
// would leave a gap in the heading.
constexpr int MIN_EQUATIONS = 2;

std::string help() {
    return "nt-explore crt_solve R:M R:M ...\n" +
           explore::tr(
               "  Solves the congruences x = R (mod M), 2 to 6 of them, as crt_solve "
               "solves its four.\n"
               "  Each M is at least 2 and each R is 0 to M - 1;\n"
               "  the product N of the moduli times the largest modulus must stay within "
               "2147483647,\n"
               "  so that no step's product inverse * M * R passes the int range. Moduli "
               "that share a\n"
               "  factor run the same steps: the ERREUR lines show which congruences x "
               "misses.\n") +
           explore::own_numbers_line("1:4 2:9 3:25 4:49");
}

// Checks every R:M into local vectors and fills the globals only once the whole system has passed,
// so a refusal leaves the previous system intact. Returns an empty string on success and otherwise
// the message to show.
std::string read(const std::vector<std::string>& numbers) {
    using explore::format;
    using explore::quoted;
    using explore::read_number;
    using explore::tr;
    if (numbers.size() < MIN_EQUATIONS || numbers.size() > MAX_EQUATIONS) {
        return format(tr("crt_solve takes 2 to 6 congruences R:M, not {0}"), {numbers.size()});
    }
    std::vector<int> read_residues;
    std::vector<int> read_moduli;
    // Capped at 2^31 as it grows, so that no product of moduli can wrap past the check.
    std::int64_t product = 1;
    int largest = 0;
    for (const std::string& text : numbers) {
        const std::vector<std::string> parts = explore::split(text, ':');
        int r = 0;
        int m = 0;
        // The count of parts is tested first, so that parts[1] here and parts[0] below exist. The
        // modulus is read before the residue because the residue's range depends on it.
        if (parts.size() != 2 || !read_number(parts[1], INT_MAX, m) || m < 2) {
            return format(
                tr("crt_solve: {0} is not a congruence R:M with a modulus M of 2 or more"),
                {quoted(text)});
        }
        // For 9:4 the message gives the range 0 to 3.
        if (!read_number(parts[0], INT_MAX, r) || r >= m) {
            return format(tr("crt_solve: in {0} the residue must be 0 to {1}"),
                          {quoted(text), m - 1});
        }
        read_residues.push_back(r);
        read_moduli.push_back(m);
        largest = std::max(largest, m);
        // Once at the cap the product stays there, as m is at least 2. Before capping it is at
        // most 2^31 * (2^31 - 1), which a 64-bit integer holds.
        product = std::min<std::int64_t>(product * m, std::int64_t{INT_MAX} + 1);
    }
    // With the inverse and R both below M, and the others multiplying to N / M, inverse * others *
    // R stays below N * M, hence below N times the largest modulus. The largest being at least 2,
    // a sum of two values below N fits as well. The default system gives 44100 * 49 = 2160900.
    if (product * largest > INT_MAX) {
        return tr(
            "crt_solve: the product of the moduli times the largest one passes 2147483647, "
            "so a step's product inverse * M * R could pass the int range");
    }
    // The vectors count from 0 and the solver's tables from 1, hence the shift by one.
    equation_count = static_cast<int>(read_moduli.size());
    for (int i = 1; i <= equation_count; ++i) {
        const auto index = static_cast<std::size_t>(i - 1);
        residues[i] = read_residues[index];
        moduli[i] = read_moduli[index];
    }
    return "";
}

// Takes its numbers from the globals, so i is a congruence's number from 1 to equation_count.
std::string congruence_text(int i) {
    return explore::format(explore::tr("x \u2261 {0} (mod {1})"), {residues[i], moduli[i]});
}

// Whether congruences whose moduli share factors can all hold, and what solves them then.
std::string general_note() {
    const GeneralSolution solution = solve_general();
    if (!solution.compatible) {
        // For 1:4 and 2:6 the gcd is 2 and the residues 1 and 2 differ modulo 2, so this pair is
        // named. Only the first such pair is reported.
        return explore::format(
            explore::tr("{0} and {1} cannot both hold: {2} and {3} differ "
                        "modulo {4}"),
            {congruence_text(solution.first), congruence_text(solution.second),
             residues[solution.first], residues[solution.second], solution.shared});
    }
    // For 1:4 and 3:6 this gives 9 modulo 12, the least common multiple, whereas the solver works
    // modulo the product 24.
    return explore::format(
        equation_count == 2
            ? explore::tr("x \u2261 {0} (mod {1}) solves both: the residues agree modulo every "
                          "factor the moduli share, and {1} is the least common multiple of the "
                          "moduli")
            : explore::tr("x \u2261 {0} (mod {1}) solves them all: the residues agree modulo "
                          "every factor the moduli share, and {1} is the least common multiple of "
                          "the moduli"),
        {solution.residue, solution.modulus});
}

// Adds one line for each pair of moduli with a common factor, then a single verdict on the system.
// Pairwise coprime moduli give no lines, as the solver's steps then suffice.
std::vector<std::string> notes() {
    std::vector<std::string> lines;
    for (int i = 1; i <= equation_count; ++i) {
        // Starting j after i takes each pair once and never compares a modulus with itself.
        for (int j = i + 1; j <= equation_count; ++j) {
            const int g = std::gcd(moduli[i], moduli[j]);
            if (g > 1) {
                lines.push_back(explore::format(
                    explore::tr("the moduli {0} and {1} share the factor {2}: they are not "
                                "coprime, and the solution may miss a congruence (ERREUR)"),
                    {moduli[i], moduli[j], g}));
            }
        }
    }
    if (!lines.empty()) {
        lines.push_back(general_note());
    }
    return lines;
}

int run() {
    solve_congruences();
    return finish_console_program();
}

// The system is solved afresh from the globals at each call. Without the wait that ends run, the
// flush is what sends the buffered text out before returning.
explore::PageDrawn draw_page(int /*page*/) {
    solve_congruences();
    std::fflush(stdout);
    return {};
}

}  // namespace

// Without extern this const object would be private to its source file and could not be linked to
// from elsewhere.
extern const explore::Entry explorer{help, "1:4 2:9 3:25 4:49", read,     notes,
                                     run,  draw_page,           page_data};

}  // namespace crt_solve
