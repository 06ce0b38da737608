/*
 * Checks a program name and its numbers before anything is run with them, and words the help,
 * refusals and remarks that go with them. read_exploration picks a reader by program name; the
 * reader fills the Exploration while it checks, and hands back an empty string for success or the
 * text of the first problem found. factorial_reach and exploration_notes then work from the filled
 * Exploration. They check no ranges themselves: their 64-bit arithmetic stays exact, and their
 * divisions and searches end, because of the limits the readers enforce, so they must be given
 * only an Exploration that was accepted.
 */
#include "arguments.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>

#include "diagram.h"
#include "matrix.h"
#include "pages.h"
#include "rebuild.h"
#include "rebuild_real.h"
#include "solver.h"

namespace {

// The limits that the programs' tables set are theirs; the others are the explorer's own.
constexpr int MAX_EQUATIONS = crt_solve::MAX_EQUATIONS;
constexpr int MIN_EQUATIONS = 2;
constexpr int MAX_PRIMES = crt_factorial::MAX_PRIMES;
// read_factorial serves both programs but checks the count against MAX_PRIMES alone, so the two
// limits have to agree.
static_assert(crt_factorial_real::MAX_PRIMES == MAX_PRIMES, "both rebuilds take as many primes");
// Bounds more than the input: a product that still fits an int can take one more such factor in 64
// bits, and the searches in is_prime and rebuild_wraps stay short.
constexpr int MAX_PRIME = 10007;
constexpr int MAX_FACTORIAL_N = 100;
constexpr int MAX_REAL_FACTORIAL_N = 12;
// 12! = 479001600 fits in an int and 13! = 6227020800 does not, so this is one more than
// MAX_REAL_FACTORIAL_N.
constexpr int INT_WRAP_FROM = 13;
constexpr int MIN_LAST_N = 2;
constexpr int MAX_DIAGRAM_ROWS = MAX_ROWS;
constexpr int MIN_MATRIX = MIN_MATRIX_SIZE;
// read_exploration compares both the modulus and the size with MIN_MATRIX, which is right only
// while the two lower limits are equal.
static_assert(MIN_MODULUS == MIN_MATRIX_SIZE, "one lower limit for both matrix numbers");
constexpr int MAX_MATRIX_MODULUS = MAX_MODULUS;

// The texts are keyed by program name and built at the first call. They spell their limits out as
// digits, as several refusals below do, so a changed constant has to be changed in the wording by
// hand too.
const std::map<std::string, std::string>& helps() {
    static const std::map<std::string, std::string> texts{
        {"crt_solve",
         "nt-explore crt_solve R:M R:M ...\n"
         "  Solves the congruences x = R (mod M), 2 to 6 of them, as crt_solve solves its four.\n"
         "  Each M is at least 2 and each R is 0 to M - 1;\n"
         "  the product N of the moduli times the largest modulus must stay within 2147483647,\n"
         "  so that no step's product inverse * M * R passes the int range. Moduli that share a\n"
         "  factor run the same steps: the ERREUR lines show which congruences x misses.\n"
         "  Its own numbers: 1:4 2:9 3:25 4:49\n"},
        {"crt_factorial",
         "nt-explore crt_factorial N P,P,...\n"
         "  Rebuilds N! (N from 0 to 100) from its residues modulo 1 to 9 distinct primes up to\n"
         "  10007, in 32-bit integers, as crt_factorial rebuilds 11! from 3,5,7,11,13,17,19,23.\n"
         "  The product of the primes must stay within 2147483647. From N = 13 on, N! passes the\n"
         "  int range and wraps, and the run says so; the rebuild gives N! only where the\n"
         "  product of the primes exceeds it, and the run says when it does not.\n"
         "  Its own numbers: 11 3,5,7,11,13,17,19,23\n"},
        {"crt_factorial_real",
         "nt-explore crt_factorial_real N P,P,...\n"
         "  Rebuilds N! (N from 0 to 12, the largest whose factorial an int holds, as the check\n"
         "  of each residue needs) from its residues modulo 1 to 9 distinct primes up to 10007,\n"
         "  in floating point, as crt_factorial_real rebuilds 8! from 71,73,79,83. The product\n"
         "  of the primes must stay within 2147483647.\n"
         "  Its own numbers: 8 71,73,79,83\n"},
        {"totient_plot",
         "nt-explore totient_plot N\n"
         "  Plots phi(n) and its running sum for n = 1 to N (N from 2 to 1000) on two pages,\n"
         "  printing the factor pairs of every n from 2 to N, as totient_plot does for N = 100.\n"
         "  Up to N = 100 the scales are the program's; beyond, the axes shrink so that every\n"
         "  point stays on the page.\n"
         "  Its own numbers: 100\n"},
        {"residue_diagram",
         "nt-explore residue_diagram M K\n"
         "  Maps the residues modulo M*K to their pairs modulo M and K, one row each, as\n"
         "  residue_diagram does for 4 3. M and K are at least 2 and M*K at most 27. When M and\n"
         "  K share a factor, some pairs are hit twice and some never, and the run says so.\n"
         "  Reads times.ttf from the folder it runs in, as residue_diagram does.\n"
         "  Its own numbers: 4 3\n"},
        {"matrix_powers",
         "nt-explore matrix_powers M S\n"
         "  Draws the powers modulo M (2 to 12) of the S by S band matrix (S from 2 to 9), page\n"
         "  after page, until a power is diagonal with no zero on its diagonal or the exponent\n"
         "  499, as matrix_powers does for 6 7. Values above 5 take greys spread evenly from\n"
         "  205 to 55; grids of 8 and 9 cells stand 17 pixels apart across and 9 down.\n"
         "  Its own numbers: 6 7\n"},
    };
    return texts;
}

// A whole decimal number without sign, within 0..limit; false otherwise.
bool read_number(const std::string& text, int limit, int& value) {
    // Ten characters are enough for 2147483647; leading zeros count towards them.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    const char* end = text.data() + text.size();
    // A larger number such as 9999999999 comes back as an error rather than wrapped. Comparing
    // stop with end refuses trailing characters: "12x" parses as 12 but stops at the x. As value
    // may already be written by then, a caller must not use it after false.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 && value <= limit;
}

// Keeps empty parts, so that a misplaced separator is noticed: "3,,5" gives "3", "" and "5", and
// read_number refuses the empty one. The result has at least one part, even for an empty text.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Trial division up to the square root. The caller has already held p to MAX_PRIME, so d goes no
// further than 100 and d * d cannot overflow.
bool is_prime(int p) {
    if (p < 2) {
        return false;
    }
    for (int d = 2; d * d <= p; ++d) {
        if (p % d == 0) {
            return false;
        }
    }
    return true;
}

// Shown in the messages as the text was given, cut short if long.
std::string quoted(const std::string& text) {
    // Counted in bytes, and each byte outside printable ASCII becomes one '?', so an accented
    // letter in UTF-8 shows as two.
    constexpr std::size_t SHOWN = 20;
    std::string shown;
    for (const char c : text.substr(0, SHOWN)) {
        shown += (c >= ' ' && c <= '~') ? c : '?';
    }
    return "'" + shown + (text.size() > SHOWN ? "...'" : "'");
}

std::string read_congruences(const std::vector<std::string>& numbers, Exploration& e) {
    if (numbers.size() < MIN_EQUATIONS || numbers.size() > MAX_EQUATIONS) {
        return "crt_solve takes 2 to 6 congruences R:M, not " + std::to_string(numbers.size());
    }
    std::int64_t product = 1;
    int largest = 0;
    for (const std::string& text : numbers) {
        const std::vector<std::string> parts = split(text, ':');
        int r = 0;
        int m = 0;
        // The modulus is read before the residue because it sets the residue's range. The count of
        // parts is tested first, so parts[1] is not touched when there is no colon.
        if (parts.size() != 2 || !read_number(parts[1], INT_MAX, m) || m < 2) {
            return "crt_solve: " + quoted(text) +
                   " is not a congruence R:M with a modulus M of 2 or more";
        }
        if (!read_number(parts[0], INT_MAX, r) || r >= m) {
            return "crt_solve: in " + quoted(text) + " the residue must be 0 to " +
                   std::to_string(m - 1);
        }
        e.residues.push_back(r);
        e.moduli.push_back(m);
        largest = std::max(largest, m);
        // Capped at 2147483648, one past the int range, so that six large moduli cannot overflow
        // 64 bits. The cap hides nothing: with a largest modulus of at least 2, a capped product
        // still fails the test below.
        product = std::min<std::int64_t>(product * m, std::int64_t{INT_MAX} + 1);
    }
    // For 4, 9, 25 and 49 the product is 44100, and times 49 it is 2160900, well within the range.
    if (product * largest > INT_MAX) {
        return "crt_solve: the product of the moduli times the largest one passes 2147483647, "
               "so a step's product inverse * M * R could pass the int range";
    }
    return "";
}

std::string read_factorial(const std::string& name, const std::vector<std::string>& numbers,
                           int largest_n, Exploration& e) {
    if (numbers.size() != 2) {
        return name + " takes N and a list of primes P,P,...";
    }
    if (!read_number(numbers[0], largest_n, e.n)) {
        return name + ": N must be a whole number from 0 to " + std::to_string(largest_n) +
               ", not " + quoted(numbers[0]);
    }
    const std::vector<std::string> parts = split(numbers[1], ',');
    // No test for zero primes is needed, as split gives at least one part; an empty list is
    // refused below as a part that is no prime.
    if (parts.size() > MAX_PRIMES) {
        return name + " takes 1 to 9 primes, not " + std::to_string(parts.size());
    }
    std::int64_t product = 1;
    for (const std::string& text : parts) {
        int p = 0;
        if (!read_number(text, MAX_PRIME, p) || !is_prime(p)) {
            return name + ": " + quoted(text) + " is not a prime from 2 to 10007";
        }
        // A repeated prime would also leave the others' product divisible by p, and the search for
        // an inverse in rebuild_wraps would never end.
        if (std::find(e.primes.begin(), e.primes.end(), p) != e.primes.end()) {
            return name + ": the prime " + std::to_string(p) + " is given twice";
        }
        e.primes.push_back(p);
        product *= p;
        // Tested after each factor, so the product is within the int range before each
        // multiplication and 64 bits hold the result.
        if (product > INT_MAX) {
            return name + ": the product of the primes passes 2147483647";
        }
    }
    return "";
}

// Checks only that there are two whole numbers within the int range; the limits of each program
// are left to read_exploration.
std::string read_pair(const std::string& name, const std::vector<std::string>& numbers,
                      const char* what, int& first, int& second) {
    if (numbers.size() != 2) {
        return name + " takes two numbers, " + what;
    }
    if (!read_number(numbers[0], INT_MAX, first) || !read_number(numbers[1], INT_MAX, second)) {
        return name + ": " + quoted(numbers[0]) + " and " + quoted(numbers[1]) +
               " must be whole numbers";
    }
    return "";
}

std::int64_t primes_product(const Exploration& e) {
    std::int64_t product = 1;
    for (const int p : e.primes) {
        product *= p;
    }
    return product;
}

// Whether the product of the primes exceeds n!, with n! worked out only as far as needed.
bool factorial_exceeded(const Exploration& e) {
    const std::int64_t product = primes_product(e);
    std::int64_t factorial = 1;
    // Stopping as soon as the factorial reaches the product keeps it in 64 bits even for n = 100,
    // and the answer is already settled, since further factors only make it larger. With primes 2
    // and 3 the loop ends at 3! = 6, which 6 does not exceed.
    for (int i = 2; i <= e.n && factorial < product; ++i) {
        factorial *= i;
    }
    return product > factorial;
}

// Whether a product of the integer rebuild, inverse * M or that reduced times the residue,
// passes the int range. Every step before it is exact.
bool rebuild_wraps(const Exploration& e) {
    // Repeats the rebuild's products in 64 bits. For N = 7 and primes 9973,10007, the first prime
    // has others = 10007 and inverse = 880, as 34 * 880 = 3 * 9973 + 1. So scaled is 8806160, and
    // times the residue 5040 it is 44383046400, which wraps.
    const std::int64_t product = primes_product(e);
    for (const int p : e.primes) {
        const std::int64_t others = product / p;
        std::int64_t inverse = 0;
        // Counts up to the inverse of others modulo p. It exists below p because the primes are
        // distinct, so others is no multiple of p.
        while (inverse * (others % p) % p != 1 % p) {
            ++inverse;
        }
        // n! modulo p, reduced at each step; it is 0 as soon as p is at most n.
        std::int64_t residue = 1 % p;
        for (int i = 2; i <= e.n; ++i) {
            residue = residue * i % p;
        }
        const std::int64_t scaled = inverse * others % product;
        if (inverse * others > INT_MAX || scaled * residue > INT_MAX) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Also the order of the programs in usage_text. Each name needs an entry in helps(), where at()
// throws for a missing one, and a branch in read_exploration.
const std::vector<std::string>& explorable_programs() {
    static const std::vector<std::string> names{"crt_solve",          "crt_factorial",
                                                "crt_factorial_real", "totient_plot",
                                                "residue_diagram",    "matrix_powers"};
    return names;
}

std::string usage_text() {
    std::string text =
        "usage: nt-explore PROGRAM NUMBERS...\n"
        "       nt-explore --help | PROGRAM --help\n"
        "Runs one program's work with numbers of your own. With the program's own numbers the\n"
        "output and the pages are the program's. Console programs print their work and wait\n"
        "for one character; window programs draw into an 800 by 600 window and wait for a key\n"
        "at each page. Numbers out of range are refused with exit status 2 before anything\n"
        "runs.\n\n";
    for (const std::string& name : explorable_programs()) {
        text += helps().at(name);
    }
    return text;
}

// Empty for an unknown program, which is why it uses find and not at().
std::string program_help(const std::string& program) {
    const auto found = helps().find(program);
    return found == helps().end() ? "" : found->second;
}

std::string read_exploration(const std::vector<std::string>& arguments, Exploration& e) {
    // Clears what an earlier call left; the readers append to the residues, moduli and primes, so
    // old entries would otherwise stay. After a refusal e may be partly filled.
    e = Exploration{};
    if (arguments.empty()) {
        return "give a program and its numbers";
    }
    e.program = arguments[0];
    const std::vector<std::string> numbers(arguments.begin() + 1, arguments.end());
    if (e.program == "crt_solve") {
        return read_congruences(numbers, e);
    }
    if (e.program == "crt_factorial") {
        return read_factorial(e.program, numbers, MAX_FACTORIAL_N, e);
    }
    if (e.program == "crt_factorial_real") {
        return read_factorial(e.program, numbers, MAX_REAL_FACTORIAL_N, e);
    }
    if (e.program == "totient_plot") {
        if (numbers.size() != 1 || !read_number(numbers[0], MAX_LAST_N, e.last_n) ||
            e.last_n < MIN_LAST_N) {
            return "totient_plot takes one number N from 2 to 1000";
        }
        return "";
    }
    if (e.program == "residue_diagram") {
        std::string problem =
            read_pair(e.program, numbers, "the moduli M and K", e.first_modulus, e.second_modulus);
        // The product is taken in 64 bits because each number may be as large as 2147483647 here.
        // 3 and 9 give 27 rows and are accepted; 4 and 7 give 28 and are refused.
        if (problem.empty() &&
            (e.first_modulus < 2 || e.second_modulus < 2 ||
             std::int64_t{e.first_modulus} * e.second_modulus > MAX_DIAGRAM_ROWS)) {
            problem =
                "residue_diagram: M and K must be at least 2 with M*K at most 27, the "
                "rows the page holds";
        }
        return problem;
    }
    if (e.program == "matrix_powers") {
        std::string problem = read_pair(e.program, numbers, "the modulus M and the size S",
                                        e.matrix_modulus, e.matrix_size);
        if (problem.empty() &&
            (e.matrix_modulus < MIN_MATRIX || e.matrix_modulus > MAX_MATRIX_MODULUS)) {
            problem = "matrix_powers: the modulus M must be 2 to 12";
        }
        // Testing for an empty problem first keeps the earlier message, so a wrong modulus is
        // reported before a wrong size.
        if (problem.empty() && (e.matrix_size < MIN_MATRIX || e.matrix_size > MAX_MATRIX_SIZE)) {
            problem = "matrix_powers: the size S must be 2 to 9";
        }
        return problem;
    }
    return quoted(e.program) + " is not a program to explore";
}

// Empty for programs that rebuild no factorial. For 11 and the primes 3 to 23 the product
// 111546435 exceeds 11! = 39916800, so the first wording is given.
std::string factorial_reach(const Exploration& e) {
    if (e.program != "crt_factorial" && e.program != "crt_factorial_real") {
        return "";
    }
    const std::int64_t product = primes_product(e);
    const std::string n = std::to_string(e.n);
    if (factorial_exceeded(e)) {
        // Below the product, which fits in an int, n! is exact in 64 bits.
        std::int64_t factorial = 1;
        for (int i = 2; i <= e.n; ++i) {
            factorial *= i;
        }
        return "the product of the primes, " + std::to_string(product) + ", exceeds " + n +
               "! = " + std::to_string(factorial) + ": the rebuild can give " + n + "! itself";
    }
    return "the product of the primes, " + std::to_string(product) + ", does not exceed " + n +
           "!: the rebuild gives " + n + "! modulo " + std::to_string(product) + " at best, not " +
           n + "! itself";
}

// Remarks on accepted numbers whose run may surprise; totient_plot and matrix_powers have none. An
// empty list means there is nothing to warn of.
std::vector<std::string> exploration_notes(const Exploration& e) {
    std::vector<std::string> notes;
    if (e.program == "crt_solve") {
        for (std::size_t i = 0; i < e.moduli.size(); ++i) {
            // Starting at i + 1 takes each pair of moduli once; two equal moduli count as sharing
            // a factor too.
            for (std::size_t j = i + 1; j < e.moduli.size(); ++j) {
                const int g = std::gcd(e.moduli[i], e.moduli[j]);
                if (g > 1) {
                    notes.push_back("the moduli " + std::to_string(e.moduli[i]) + " and " +
                                    std::to_string(e.moduli[j]) + " share the factor " +
                                    std::to_string(g) +
                                    ": they are not coprime, and the solution may miss a "
                                    "congruence (ERREUR)");
                }
            }
        }
    } else if (e.program == "crt_factorial" || e.program == "crt_factorial_real") {
        if (e.program == "crt_factorial" && e.n >= INT_WRAP_FROM) {
            notes.push_back(std::to_string(e.n) +
                            "! passes the int range: factorial_int wraps around, and its lines "
                            "show the wrapped value");
        }
        // Under this condition factorial_reach gives its second wording, that the rebuild yields
        // n! only modulo the product.
        if (!factorial_exceeded(e)) {
            notes.push_back(factorial_reach(e));
        }
        if (e.program == "crt_factorial" && rebuild_wraps(e)) {
            notes.push_back(
                "a product of the rebuild passes the int range and wraps: the last "
                "line is not n! modulo the product");
        }
    } else if (e.program == "residue_diagram") {
        // The pair of x repeats after the least common multiple, rows / g, so that many pairs
        // occur, g times each. For 4 and 6, g is 2 and rows is 24: 12 pairs are hit twice and the
        // other 12 never.
        const int g = std::gcd(e.first_modulus, e.second_modulus);
        if (g > 1) {
            const int rows = e.first_modulus * e.second_modulus;
            notes.push_back(std::to_string(e.first_modulus) + " and " +
                            std::to_string(e.second_modulus) + " share the factor " +
                            std::to_string(g) + ": " + std::to_string(rows / g) + " of the " +
                            std::to_string(rows) + " pairs are hit " + std::to_string(g) +
                            " times each and the other " + std::to_string(rows - rows / g) +
                            " never, so the map is no isomorphism");
        }
    }
    return notes;
}
