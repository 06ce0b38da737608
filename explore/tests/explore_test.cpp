// nt-explore against the programs with their own numbers, against computations of the test's own
// from the rules at numbers where the mathematics turns, and on bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "child_process.h"
#include "expect_console_run.h"
#include "json_value.h"
#include "matrix_powers/tests/worked_powers.h"
#include "offscreen.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "raster/surface.h"
#include "registry.h"

namespace {

// Appends the arguments to the argv that console_launch prepared and runs nt-explore with an empty
// standard input, so a console program that ends by reading one character meets the end of its
// input instead of waiting.
ChildRun explore_console(const std::vector<std::string>& arguments) {
    Launch launch = console_launch(NT_EXPLORE, ChildInput::empty);
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    return run_child(launch, CONSOLE_LIMIT);
}

// Runs nt-explore as a window program from its build folder, where residue_diagram finds its font,
// and gives back the presented pages, the "present" and "wait" events in order, the two outputs
// and the exit status.
CaptureRun explore_window(const std::vector<std::string>& arguments) {
    return run_captured(
        CaptureRequest{NT_EXPLORE, {"key", "again"}, NT_EXPLORE_DIR, "", {}, "", {}}, arguments);
}

// The numbers of a text in order, reading "-" before digits as a sign.
std::vector<long long> numbers_in(const std::string& text) {
    // A hyphen that touches a digit counts as a sign even between two numbers, so "3-5" gives 3
    // and -5. The tests compare these lists with expected ones, so a digit printed anywhere in the
    // text adds an element.
    std::vector<long long> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool negative = text[i] == '-' && i + 1 < text.size() && std::isdigit(text[i + 1]);
        if (std::isdigit(static_cast<unsigned char>(text[i])) || negative) {
            std::size_t used = 0;
            found.push_back(std::stoll(text.substr(i), &used));
            // stoll reports how many characters it took, and the loop's own ++i adds the last of
            // them: in "12,7" used is 2, i goes to 1 and then to 2, at the comma. Without the
            // jump, 12 would be followed by a second find, 2.
            i += used - 1;
        }
    }
    return found;
}

// The wrapped 32-bit value of a 64-bit one, as the programs' int arithmetic leaves it.
int wrapped(long long value) {
    // Going through unsigned types drops the high bits by a defined rule, and the last cast reads
    // the remaining 32 as a signed value: 13! = 6227020800 becomes 6227020800 - 4294967296 =
    // 1932053504.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// ---- With the programs' own numbers, the explorer is the program.

TEST(ExploreEqualsProgram, ConsoleOutputs) {
    // Each row pairs a program with the numbers it is built with. If a program's own numbers
    // change, its row has to follow, or the two outputs compared below differ.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"crt_solve", {"crt_solve", "1:4", "2:9", "3:25", "4:49"}},
        {"crt_factorial", {"crt_factorial", "11", "3,5,7,11,13,17,19,23"}},
        {"crt_factorial_real", {"crt_factorial_real", "8", "71,73,79,83"}},
    };
    for (const auto& [name, arguments] : cases) {
        SCOPED_TRACE(name);
        const ChildRun program =
            run_child(console_launch(program_named(name).binary, ChildInput::empty), CONSOLE_LIMIT);
        const ChildRun explorer = explore_console(arguments);
        EXPECT_EQ(explorer.out, program.out);
        // Notes go to standard error, so this also requires that the programs' own numbers raise
        // none: their moduli share no factor, 11! and 8! fit an int, and the products 111546435
        // and 33984931 exceed those factorials.
        EXPECT_EQ(explorer.err, "");
        EXPECT_EQ(explorer.status.text(), "exit code 0");
    }
}

// The program's own run is the reference. Its events are compared as a sequence, so the explorer
// has to present and wait at the same moments as the program, besides drawing the same pages and
// printing the same text.
TEST(ExploreEqualsProgram, WindowPagesOutputAndWaits) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"matrix_powers", {"matrix_powers", "6", "7"}},
        {"totient_plot", {"totient_plot", "100"}},
        {"residue_diagram", {"residue_diagram", "4", "3"}},
    };
    for (const auto& [name, arguments] : cases) {
        SCOPED_TRACE(name);
        const Program& program = program_named(name);
        const CaptureRun expected =
            run_captured(program.binary, answers_of(program), program.run_dir);
        const CaptureRun run = explore_window(arguments);
        EXPECT_EQ(run.events, expected.events);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status.text(), "exit code 0");
        // An assertion that ends the test, because the loop below uses one index for both lists of
        // pages.
        ASSERT_EQ(run.pages.size(), expected.pages.size());
        for (std::size_t i = 0; i < run.pages.size(); ++i) {
            EXPECT_TRUE(same_page(run.pages[i], expected.pages[i], name + "-" + std::to_string(i)));
        }
    }
}

// ---- crt_solve

struct Congruences {
    // Parallel lists: residues[i] belongs to moduli[i]. The tests index both by the size of
    // moduli, so the two must have the same length.
    std::vector<int> residues;
    std::vector<int> moduli;
};

// Reads the inverses and x back from the French output and compares them with values found by
// plain search. Coprime moduli must give the least x that leaves all the residues. Moduli that
// share a factor must raise a note on standard error, which gives either the solution modulo the
// least common multiple or the clash. In both cases the number of ERREUR lines must equal the
// number of congruences that x misses.
TEST(ExploreCrtSolve, SolutionInversesAndChecksFromTheRules) {
    // Indexed by the number of congruences, so WORDS[2] is "deux". The first two places are not
    // reached, since crt_solve takes 2 to 6 congruences.
    const char* const WORDS[] = {"", "", "deux", "trois", "quatre", "cinq", "six"};
    const std::vector<Congruences> cases{
        {{1, 2, 3, 4}, {4, 9, 25, 49}},
        {{2, 3}, {3, 5}},                            // the fewest congruences
        {{1, 2, 3, 4, 5, 6}, {2, 3, 5, 7, 11, 13}},  // the most
        {{1288, 1289}, {1289, 1290}},                // N times the largest modulus at the limit
        {{0, 0, 0}, {7, 8, 9}},                      // x = 0
        {{1, 3}, {4, 6}},                            // not coprime: 9 (mod 12) solves both
        {{1, 1}, {4, 6}},                            // not coprime, with a solution
        {{2, 5, 4}, {6, 9, 10}},                     // every pair shares a factor
        {{1, 2}, {4, 6}},                            // 1 and 2 differ modulo 2: no solution
    };
    for (const Congruences& c : cases) {
        std::vector<std::string> arguments{"crt_solve"};
        long long n = 1;
        for (std::size_t i = 0; i < c.moduli.size(); ++i) {
            arguments.push_back(std::to_string(c.residues[i]) + ":" + std::to_string(c.moduli[i]));
            // N stays small in 64 bits, because the explorer refuses moduli whose product times
            // the largest one passes 2147483647. The tightest row here is 1289 * 1290 = 1662810,
            // and 1662810 * 1290 = 2145024900.
            n *= c.moduli[i];
        }
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ChildRun run = explore_console(arguments);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;

        const std::string& out = run.out;
        EXPECT_EQ(out.rfind(std::string("\n Les ") + WORDS[c.moduli.size()] + " equations :  ", 0),
                  0U);
        // The inverse reports: "L'inverse de M modulo m est inv", one per congruence in order.
        std::size_t at = 0;
        bool coprime = true;
        for (std::size_t i = 0; i < c.moduli.size(); ++i) {
            const long long m = c.moduli[i];
            // The search resumes one character past the start of the last report, so each turn
            // finds the next one, and the reports have to come in the order of the congruences.
            at = out.find("L'inverse de ", at);
            ASSERT_NE(at, std::string::npos);
            // The line holds three numbers: the product of the other moduli, the modulus and the
            // inverse. For 1:4 in the first row they are 11025, 4 and 1.
            const std::vector<long long> report =
                numbers_in(out.substr(at, out.find('\n', at) - at));
            ASSERT_EQ(report.size(), 3U);
            EXPECT_EQ(report[0], n / m);
            EXPECT_EQ(report[1], m);
            const long long inverse = report[2];
            EXPECT_GE(inverse, 0);
            EXPECT_LT(inverse, m);
            const long long g = std::gcd(n / m, m);
            // Moduli are pairwise coprime exactly when each one is coprime to the product of the
            // others, so the gcds of the reports are enough to choose the branch below.
            coprime = coprime && g == 1;
            // Holds with shared factors too: for 3:6 beside 1:4 the other modulus is 4 and the
            // reported 5 gives 20, which leaves 2 = gcd(4, 6) modulo 6. The g % m matters where m
            // divides the product of the others: in the row 6, 9, 10 that product is 90 for the
            // modulus 6, the gcd is 6 itself, and both sides are 0.
            EXPECT_EQ(inverse * (n / m) % m, g % m) << "x a = gcd (mod m)";
            if (g == 1) {
                long long brute = 0;
                // Ends within m steps because a gcd of 1 means that an inverse exists; with a
                // shared factor the remainder would never be 1, so the test around this loop has
                // to stay.
                while (brute * (n / m) % m != 1) {
                    ++brute;
                }
                EXPECT_EQ(inverse, brute);
            }
            ++at;
        }
        const std::size_t solution = out.find("\n\n x=");
        ASSERT_NE(solution, std::string::npos);
        // The slice ends 20 characters past the start of " modulo". That word takes 7 of them and
        // leaves 13 for N, which has at most seven digits in these rows. Text caught after N does
        // no harm, as the first two numbers alone are used.
        const std::vector<long long> xn =
            numbers_in(out.substr(solution, out.find(" modulo", solution + 4) + 20 - solution));
        ASSERT_GE(xn.size(), 2U);
        const long long x = xn[0];
        EXPECT_EQ(xn[1], n);
        int misses = 0;
        for (std::size_t i = 0; i < c.moduli.size(); ++i) {
            // x can be smaller than a residue, which makes the difference negative; comparing with
            // 0 still works, since a multiple of the modulus leaves 0 whatever its sign.
            misses += (x - c.residues[i]) % c.moduli[i] != 0 ? 1 : 0;
        }
        if (coprime) {
            long long brute = 0;
            // Counts up from 0 to the first number that leaves every residue; coprime moduli have
            // exactly one below N, so the search ends. The break comes before ++brute, so brute
            // keeps the number that matched: 8 for 2:3 3:5.
            for (bool found = false; !found; ++brute) {
                found = true;
                for (std::size_t i = 0; i < c.moduli.size(); ++i) {
                    found = found && brute % c.moduli[i] == c.residues[i];
                }
                if (found) {
                    break;
                }
            }
            EXPECT_EQ(x, brute);
            EXPECT_EQ(misses, 0);
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find("share the factor"), std::string::npos) << run.err;
            // The least x that satisfies them all, found by search below N, is the one the note
            // gives modulo the least common multiple; with none, the note says they clash.
            long long lcm = 1;
            // The solutions of congruences with shared factors, when there are some, repeat every
            // least common multiple and not every N: for 4 and 6 that is every 12, although N is
            // 24.
            for (const int m : c.moduli) {
                lcm = std::lcm(lcm, static_cast<long long>(m));
            }
            // -1 stands for no solution, and the loop stops at the first match. For 1:4 3:6 it
            // finds 9, so the note must say 9 (mod 12); for 1:4 2:6 it runs through all 24 values
            // and keeps -1, since one congruence wants an odd number and the other an even one.
            long long least = -1;
            for (long long y = 0; y < n && least < 0; ++y) {
                bool all = true;
                for (std::size_t i = 0; i < c.moduli.size(); ++i) {
                    all = all && y % c.moduli[i] == c.residues[i];
                }
                least = all ? y : -1;
            }
            if (least >= 0) {
                EXPECT_NE(run.err.find("x \u2261 " + std::to_string(least) + " (mod " +
                                       std::to_string(lcm) + ") solves"),
                          std::string::npos)
                    << run.err;
            } else {
                EXPECT_NE(run.err.find("cannot both hold"), std::string::npos) << run.err;
            }
        }
        // The program checks its own x and prints ERREUR for a congruence that fails, so the count
        // must equal the misses worked out above, which is 0 for coprime moduli.
        std::size_t errors = 0;
        for (std::size_t p = out.find("  ERREUR  "); p != std::string::npos;
             p = out.find("  ERREUR  ", p + 1)) {
            ++errors;
        }
        EXPECT_EQ(errors, static_cast<std::size_t>(misses));
    }
}

// ---- crt_factorial and crt_factorial_real

struct FactorialCase {
    int n;
    std::vector<int> primes;
};

// The primes as the command line takes them: "3,5,7".
std::string comma_list(const std::vector<int>& primes) {
    std::string list;
    for (const int p : primes) {
        if (!list.empty()) {
            list += ',';
        }
        list += std::to_string(p);
    }
    return list;
}

// Computed in 64 bits because the refused rows pass the int range and still have to be exact here:
// 10007 * 9973 * 23 = 2295395653. An empty list gives 1.
long long product_of(const std::vector<int>& primes) {
    long long product = 1;
    for (const int p : primes) {
        product *= p;
    }
    return product;
}

// Reducing after each factor keeps f below m, so the products fit in 64 bits even where n! itself
// would not. For 5 modulo 7 the steps are 1, 2, 6, 3, 1, and 120 = 17 * 7 + 1. Once n reaches a
// prime m, the result stays 0.
long long factorial_mod(int n, long long m) {
    long long f = 1 % m;
    for (int i = 2; i <= n; ++i) {
        f = f * i % m;
    }
    return f;
}

// The integer rebuild as its rules state it, with every product wrapped to 32 bits.
int rules_integer_rebuild(int n, const std::vector<int>& p, bool& wraps) {
    // wraps tells whether one of the two products of a term left the int range: inverse * others,
    // or that times the residue. A wrap in N, in others or in the running sum is not reported
    // through it.
    wraps = false;
    int big_n = 1;
    for (const int q : p) {
        big_n = wrapped(static_cast<long long>(big_n) * q);
    }
    int sum = 0;
    // Reduces by repeated subtraction, so a negative value, which a wrapped product can be, comes
    // back unchanged. It needs a positive N, since subtracting zero or less would never bring v
    // below it; the refusal test further down does not call this function for rows whose N passes
    // the int range.
    const auto down = [big_n](int v) {
        while (v >= big_n) {
            v -= big_n;
        }
        return v;
    };
    for (std::size_t j = 0; j < p.size(); ++j) {
        int others = 1;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (k != j) {
                others = wrapped(static_cast<long long>(others) * p[k]);
            }
        }
        // others leaves a remainder other than 0 because the primes are distinct, so the search
        // for the inverse ends. A prime given twice would make the remainder 0 and the loop
        // endless.
        const int reduced = others % p[j];
        int inverse = 0;
        while (static_cast<long long>(inverse) * reduced % p[j] != 1 % p[j]) {
            ++inverse;
        }
        // Each product is kept exact in 64 bits beside its wrapped form, and a difference between
        // them is a wrap. For 3! with 5 and 7, N is 35: the first term is 3 * 7 = 21 times 1, the
        // second is 3 * 5 = 15 times 6 = 90, reduced to 20, and the sum 41 comes down to 6 = 3!.
        const long long first = static_cast<long long>(inverse) * others;
        const int scaled = down(wrapped(first));
        const long long second = static_cast<long long>(scaled) * factorial_mod(n, p[j]);
        const int term = down(wrapped(second));
        wraps = wraps || first != wrapped(first) || second != wrapped(second);
        sum = down(wrapped(static_cast<long long>(sum) + term));
    }
    return sum;
}

// Reads the whole output as one list of numbers: n, n! as int arithmetic leaves it, the primes,
// their product, two remainders for each prime, n again and the rebuilt value. Standard error is
// then searched for the two notes, on a factorial that wraps and on a product that does not exceed
// n!. All rows have to be accepted by the explorer.
TEST(ExploreCrtFactorial, ResiduesAndRebuildFromTheRules) {
    const std::vector<FactorialCase> cases{
        {11, {3, 5, 7, 11, 13, 17, 19, 23}},
        {12, {13, 17, 19, 23, 29}},          // the product does not exceed 12!: 12! modulo N
        {13, {17, 19, 23, 29, 31}},          // the first n whose factorial wraps
        {20, {101, 9973}},                   // a large prime, n! wrapped far
        {0, {2}},                            // 0! = 1
        {22, {2, 3, 5, 7, 11, 13, 19, 23}},  // eight primes, each step within the int range
        {5, {2}},                            // 2 divides 5!
    };
    for (const FactorialCase& c : cases) {
        const std::string list = comma_list(c.primes);
        const long long n_product = product_of(c.primes);
        SCOPED_TRACE(std::to_string(c.n) + " " + list);
        const ChildRun run = explore_console({"crt_factorial", std::to_string(c.n), list});
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        long long wrapped_factorial = 1;
        for (int i = 2; i <= c.n; ++i) {
            // The multiplication is done in 64 bits and wrapped after each factor, so no signed
            // overflow happens here. The low 32 bits come out the same as if n! were wrapped once
            // at the end.
            wrapped_factorial = wrapped(wrapped_factorial * i);
        }
        std::vector<long long> expected{c.n, wrapped_factorial};
        for (const int p : c.primes) {
            expected.push_back(p);
        }
        expected.push_back(n_product);
        for (const int p : c.primes) {
            // The first number is the true n! modulo p, the second the remainder of the wrapped
            // int, and they can part once n! wraps. For 13 and the prime 17 the first is 3, while
            // 1932053504 leaves 2.
            expected.push_back(factorial_mod(c.n, p));
            expected.push_back(static_cast<int>(wrapped_factorial) % p);
        }
        expected.push_back(c.n);
        bool wraps_in_rebuild = false;
        const int rebuilt = rules_integer_rebuild(c.n, c.primes, wraps_in_rebuild);
        expected.push_back(rebuilt);
        EXPECT_EQ(numbers_in(run.out), expected);
        // A rebuild without wraps gives n! modulo N by the Chinese remainder theorem, and that is
        // n! itself only when N is larger. For 12 with 13, 17, 19, 23, 29, N is 2800733 and the
        // rebuild ends at 76257 instead of 479001600.
        if (!wraps_in_rebuild) {
            EXPECT_EQ(rebuilt, factorial_mod(c.n, n_product)) << "no wrap: n! modulo N";
        }
        EXPECT_FALSE(wraps_in_rebuild) << "numbers whose rebuild wraps are refused";
        // 12! = 479001600 is the last factorial within the int range; 13! = 6227020800 passes it,
        // so from 13 on the note has to appear.
        const bool wraps = c.n >= 13;
        EXPECT_EQ(run.err.find("passes the int range: factorial_int wraps") != std::string::npos,
                  wraps);
        long long exact = 1;
        // Stops once the factorial passes N, as the comparison is then settled. Going on to 22
        // would overflow, because 21! already exceeds 64 bits. A product equal to n! counts as not
        // exceeding it.
        for (int i = 2; i <= c.n && exact <= n_product; ++i) {
            exact *= i;
        }
        EXPECT_EQ(run.err.find("does not exceed") != std::string::npos, n_product <= exact);
    }
}

// n stays at 12 or below here, where n! fits an int, so both remainders printed for a prime are
// equal and the expected list holds that value twice. Then come, for each prime, the product of
// the others modulo it, the prime, the inverse and the running sum, with the rebuilt value at the
// end.
TEST(ExploreCrtFactorialReal, InversesRunningSumsAndRebuildFromTheRules) {
    const std::vector<FactorialCase> cases{
        {8, {71, 73, 79, 83}},
        {12, {149, 151, 157, 163}},  // the largest n; the product exceeds 12!
        {12, {101, 103, 107, 109}},  // the product does not exceed 12!
        {0, {2}},
        {10, {2, 3, 5, 7, 11, 13, 17, 19, 23}},
    };
    for (const FactorialCase& c : cases) {
        const std::string list = comma_list(c.primes);
        const long long n_product = product_of(c.primes);
        SCOPED_TRACE(std::to_string(c.n) + " " + list);
        const ChildRun run = explore_console({"crt_factorial_real", std::to_string(c.n), list});
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        long long factorial = 1;
        for (int i = 2; i <= c.n; ++i) {
            factorial *= i;
        }
        std::vector<long long> expected{c.n, factorial};
        for (const int p : c.primes) {
            expected.push_back(p);
        }
        expected.push_back(n_product);
        for (const int p : c.primes) {
            expected.push_back(factorial % p);
            expected.push_back(factorial % p);
        }
        long long sum = 0;
        for (const int p : c.primes) {
            const long long others = n_product / p;
            long long inverse = 0;
            // The primes are distinct, so others is not a multiple of p and the search ends. With
            // the single prime 2, others is 1 and the inverse found is 1.
            while (inverse * (others % p) % p != 1 % p) {
                ++inverse;
            }
            // For 8 with 71, 73, 79, 83, N is 33984931 and the first prime has others 478661,
            // which is 50 modulo 71, with inverse 27 as 27 * 50 = 1350 = 19 * 71 + 1. The residue
            // 40320 mod 71 is 63, and 27 * 478661 * 63 reduced by N gives the first running sum,
            // 32548948.
            sum = (sum + inverse * others % n_product * (factorial % p)) % n_product;
            expected.insert(expected.end(), {others % p, p, inverse, sum});
        }
        // The rebuild can give no more than n! modulo N. For 12 with 101, 103, 107, 109, N is
        // 121330189 and the run has to end at 479001600 - 3 * 121330189 = 115011033.
        expected.push_back(factorial % n_product);
        EXPECT_EQ(numbers_in(run.out), expected);
        EXPECT_EQ(run.err.find("does not exceed") != std::string::npos, n_product <= factorial);
    }
}

// ---- The console programs' page data, against the rules

// A list of numbers as the data writes them: [1,2,3].
std::string json_list(const std::vector<long long>& values) {
    std::string text;
    for (const long long value : values) {
        // The comma goes in front of each value but the first, the text being empty at that moment
        // alone, so an empty list gives [].
        text += text.empty() ? "" : ",";
        text += std::to_string(value);
    }
    return "[" + text + "]";
}

// What nt-explore --data writes for a console run: the numbers, the page's size and its one page,
// whose fields after "program", "page" and "last" are `fields` (starting with a comma).
std::string one_page_data(const std::vector<std::string>& arguments, const std::string& fields) {
    std::string numbers;
    // Starts at 1 because arguments[0] is the program's name, which belongs to the page and not to
    // the numbers. Each argument stays one quoted string, so a list of primes such as 3,5,7 is a
    // single element.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        numbers += (i > 1 ? ",\"" : "\"") + arguments[i] + "\"";
    }
    return "{\"numbers\":[" + numbers +
           "],\"width\":800,\"height\":600,\"pages\":[{\"program\":\"" + arguments[0] +
           "\",\"page\":1,\"last\":true" + fields + "}]}\n";
}

// Takes the list by value, so the caller's own stays without "--data" and can be used for a plain
// run afterwards. The word has to be the last argument, where nt-explore looks for it.
ChildRun explore_data(std::vector<std::string> arguments) {
    arguments.emplace_back("--data");
    return explore_console(arguments);
}

// The smallest x in 1..m-1 with x * a = 1 (mod m), for a coprime to m.
long long brute_inverse(long long a, long long m) {
    long long x = 0;
    // Does not end when a and m share a factor, so callers must rule that out first. For a = 900
    // and m = 49 it stops at 30, since 27000 = 551 * 49 + 1.
    while (x * a % m != 1 % m) {
        ++x;
    }
    return x;
}

// Works out the entire line of JSON by the rules and compares it as text, so the order of the
// fields and the absence of blanks count as well as the values. A second, plain run of the same
// numbers ties the "holds" fields to the ERREUR lines that the program prints.
TEST(ExploreData, CrtSolveCongruencesProductAndSolution) {
    struct Case {
        Congruences congruences;
        // For moduli sharing a factor: the coefficients x with x * others = gcd (mod m) that the
        // extended Euclidean algorithm ends on, worked by hand (6 = 1*4 + 2, 4 = 2*2 gives 1 for
        // 6 modulo 4; 4 = 0*6 + 4, 6 = 1*4 + 2, 4 = 2*2 gives -1, that is 5, for 4 modulo 6).
        std::vector<long long> shared_inverses;
    };
    const std::vector<Case> cases{
        {{{1, 2, 3, 4}, {4, 9, 25, 49}}, {}},
        {{{1, 2, 3, 4, 5, 6}, {2, 3, 5, 7, 11, 13}}, {}},
        {{{1288, 1289}, {1289, 1290}}, {}},
        {{{1, 3}, {4, 6}}, {1, 5}},  // a solution exists (9), but x misses both
        {{{1, 2}, {4, 6}}, {1, 5}},  // no solution: odd and even at once
        {{{0, 2}, {4, 6}}, {1, 5}},  // x holds for the first and misses the second
    };
    for (const Case& c : cases) {
        const std::vector<int>& r = c.congruences.residues;
        const std::vector<int>& m = c.congruences.moduli;
        std::vector<std::string> arguments{"crt_solve"};
        long long n = 1;
        for (std::size_t i = 0; i < m.size(); ++i) {
            arguments.push_back(std::to_string(r[i]) + ":" + std::to_string(m[i]));
            n *= m[i];
        }
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::vector<long long> inverses;
        long long x = 0;
        std::vector<long long> terms;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const long long others = n / m[i];
            // An empty list marks coprime moduli, whose inverses can be searched. For the others
            // the search would never end, so the coefficients given in the row are used, after a
            // check that each does leave the gcd.
            if (c.shared_inverses.empty()) {
                inverses.push_back(brute_inverse(others, m[i]));
            } else {
                inverses.push_back(c.shared_inverses[i]);
                EXPECT_EQ(inverses[i] * others % m[i], std::gcd(others, m[i]));
            }
            // For 1:4 3:6, N is 24 and the terms are 1 * 6 * 1 = 6 and 5 * 4 * 3 = 60, reduced to
            // 12. Their sum, x = 18, leaves 2 modulo 4 and 0 modulo 6, so both congruences are
            // missed although 9 solves them.
            terms.push_back(inverses[i] * others * r[i] % n);
            x = (x + terms[i]) % n;
        }
        std::string congruences;
        int misses = 0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            // Each congruence is judged alone: 0:4 2:6 gives x = 16, which leaves 0 modulo 4 as
            // asked but 4 modulo 6, so the first holds and the second counts as a miss.
            const bool holds = x % m[i] == r[i];
            misses += holds ? 0 : 1;
            congruences += std::string(i > 0 ? "," : "") + "{\"residue\":" + std::to_string(r[i]) +
                           ",\"modulus\":" + std::to_string(m[i]) +
                           ",\"others\":" + std::to_string(n / m[i]) +
                           ",\"inverse\":" + std::to_string(inverses[i]) +
                           ",\"term\":" + std::to_string(terms[i]) +
                           ",\"holds\":" + (holds ? "true" : "false") + "}";
        }
        if (c.shared_inverses.empty()) {
            // Coprime moduli: x is the one solution below N.
            const auto satisfies_all = [&](long long candidate) {
                for (std::size_t i = 0; i < m.size(); ++i) {
                    if (candidate % m[i] != r[i]) {
                        return false;
                    }
                }
                return true;
            };
            long long search = 0;
            // Bounded by N, so if nothing matched, the search would end at N and the comparison
            // below would fail, instead of running on without end.
            while (search < n && !satisfies_all(search)) {
                ++search;
            }
            EXPECT_EQ(x, search);
            EXPECT_EQ(misses, 0);
        }
        const ChildRun run = explore_data(arguments);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.out, one_page_data(arguments, ",\"congruences\":[" + congruences +
                                                        "],\"product\":" + std::to_string(n) +
                                                        ",\"solution\":" + std::to_string(x)));
        // The checks that fail are the ERREUR lines of the run itself.
        const ChildRun printed = explore_console(arguments);
        std::size_t errors = 0;
        for (std::size_t p = printed.out.find("ERREUR"); p != std::string::npos;
             p = printed.out.find("ERREUR", p + 1)) {
            ++errors;
        }
        EXPECT_EQ(errors, static_cast<std::size_t>(misses));
    }
    // The program's own numbers, as the README's worked table gives them.
    const ChildRun own = explore_data({"crt_solve", "1:4", "2:9", "3:25", "4:49"});
    // The last inverse shows the reduction: 30 * 900 * 4 = 108000, less twice 44100, is 19800. The
    // four terms add up to 58853, and taking 44100 away once leaves 14753.
    for (const char* value : {"\"inverse\":1,\"term\":11025,", "\"inverse\":7,\"term\":24500,",
                              "\"inverse\":9,\"term\":3528,", "\"inverse\":30,\"term\":19800,",
                              "\"product\":44100,\"solution\":14753}"}) {
        EXPECT_NE(own.out.find(value), std::string::npos) << value;
    }
}

// n! wrapped modulo 2^32 into the int range, by explicit arithmetic on 2^32.
long long factorial_wrapped_32(int n) {
    // Reaches the wrapped factorial without the casts that wrapped() uses, which gives a second
    // way to the same number. f stays between 0 and 2^32 - 1, and values from 2^31 up stand for
    // negative ints: 20! leaves 2192834560, which becomes -2102132736.
    constexpr long long TWO_32 = 1LL << 32;
    long long f = 1;
    for (int i = 2; i <= n; ++i) {
        f = f * i % TWO_32;
    }
    return f >= TWO_32 / 2 ? f - TWO_32 : f;
}

// The reach of a rebuild: n! where the product exceeds it, else null.
std::string reach_of(int n, long long product) {
    long long factorial = 1;
    // Stops as soon as the factorial reaches the product, before it can overflow; 21! would not
    // fit in 64 bits. If the product is still larger afterwards, the loop has gone through all
    // factors up to n and factorial is n! exactly. Equality counts as not exceeding: 3! against a
    // product of 6 gives null.
    for (int i = 2; i <= n && factorial < product; ++i) {
        factorial *= i;
    }
    return factorial < product
               ? "{\"exceeds\":true,\"factorial\":" + std::to_string(factorial) + "}"
               : std::string("{\"exceeds\":false,\"factorial\":null}");
}

// The steps of a rebuild by the rules, exact in 64 bits: each modulus's inverse of the product
// of the others, its term ((inverse * others mod N) * residue mod N) and the running sum after it.
struct Rebuild {
    // The four lists hold one element per prime, in the order the primes are given.
    std::vector<long long> residues;
    std::vector<long long> inverses;
    std::vector<long long> terms;
    std::vector<long long> running_sums;
};

// Adds up one term per prime. For 11 and the prime 13 of crt_factorial's own list, others is
// 8580495 with inverse 1 and residue 1, so the term is 8580495, while the primes up to 11 divide
// 11! and add 0. The last running sum is n! modulo N, which the callers check before they use the
// steps.
Rebuild rebuild_by_the_rules(int n, const std::vector<int>& primes) {
    const long long product = product_of(primes);
    Rebuild steps;
    long long sum = 0;
    for (const int p : primes) {
        const long long others = product / p;
        const long long residue = factorial_mod(n, p);
        const long long inverse = brute_inverse(others % p, p);
        // others is a multiple of every other prime, so the term leaves 0 modulo each of them and
        // the residue modulo its own prime. Reducing by N between the two multiplications changes
        // none of this and keeps the second product small.
        const long long term = inverse * others % product * residue % product;
        sum = (sum + term) % product;
        steps.residues.push_back(residue);
        steps.inverses.push_back(inverse);
        steps.terms.push_back(term);
        steps.running_sums.push_back(sum);
    }
    return steps;
}

// Widens the primes to the element type that json_list takes.
std::vector<long long> longs(const std::vector<int>& values) {
    return {values.begin(), values.end()};
}

// Separates the two views of n! in the data: "factorial_int" and "remainders" come from the
// wrapped int, while "residues", "terms" and "rebuilt" come from arithmetic reduced modulo the
// primes, which no wrap touches. From 13 on the two lists of remainders can therefore differ in
// one and the same line.
TEST(ExploreData, CrtFactorialWrappedFactorialResiduesTermsAndReach) {
    const std::vector<FactorialCase> cases{
        {11, {3, 5, 7, 11, 13, 17, 19, 23}},
        {13, {17, 19, 23, 29, 31}},              // 13! past the wrap; N below 13!
        {20, {101, 9973}},                       // 20! wrapped to a negative int
        {21, {2, 3, 5, 7, 11, 13, 17, 19, 23}},  // nine primes
        {0, {2}},
    };
    for (const FactorialCase& c : cases) {
        const std::vector<std::string> arguments{"crt_factorial", std::to_string(c.n),
                                                 comma_list(c.primes)};
        SCOPED_TRACE(testing::PrintToString(arguments));
        const long long product = product_of(c.primes);
        const long long wrapped_factorial = factorial_wrapped_32(c.n);
        std::vector<long long> remainders;
        for (const int p : c.primes) {
            // The remainder takes the sign of the wrapped factorial, as % does in C++. 20! wraps
            // to -2102132736, so the prime 101 gets -41, and the data has to show the minus sign.
            remainders.push_back(wrapped_factorial % p);
        }
        const Rebuild steps = rebuild_by_the_rules(c.n, c.primes);
        // Tests the expected steps themselves against a direct computation, so an error in the
        // rules replayed here shows before the explorer's data is compared with them.
        EXPECT_EQ(steps.running_sums.back(), factorial_mod(c.n, product)) << "n! modulo N";
        const ChildRun run = explore_data(arguments);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.out,
                  one_page_data(arguments,
                                ",\"n\":" + std::to_string(c.n) +
                                    ",\"factorial_int\":" + std::to_string(wrapped_factorial) +
                                    ",\"primes\":" + json_list(longs(c.primes)) +
                                    ",\"product\":" + std::to_string(product) +
                                    ",\"residues\":" + json_list(steps.residues) +
                                    ",\"remainders\":" + json_list(remainders) +
                                    ",\"terms\":" + json_list(steps.terms) +
                                    ",\"rebuilt\":" + std::to_string(steps.running_sums.back()) +
                                    ",\"reach\":" + reach_of(c.n, product)));
    }
    // The program's own numbers, as its worked table gives them.
    const ChildRun own = explore_data({"crt_factorial", "11", "3,5,7,11,13,17,19,23"});
    // 3, 5, 7 and 11 divide 11!, which makes their terms 0. The other four add up to 263009670,
    // and taking away twice N = 111546435 leaves 39916800 = 11!, so the reach is true.
    EXPECT_NE(own.out.find("\"terms\":[0,0,0,0,8580495,72177105,99804705,82447365],"
                           "\"rebuilt\":39916800,"
                           "\"reach\":{\"exceeds\":true,\"factorial\":39916800}"),
              std::string::npos)
        << own.out;
}

// n is at most 12 here, so the factorial is exact, and "remainders" must repeat "residues". This
// program's data carries the inverses and the running sums where crt_factorial's has the terms.
TEST(ExploreData, CrtFactorialRealInversesRunningSumsAndReach) {
    const std::vector<FactorialCase> cases{
        {8, {71, 73, 79, 83}},
        {12, {101, 103, 107, 109}},  // N below 12!
        {12, {149, 151, 157, 163}},  // N above 12!
        {10, {2, 3, 5, 7, 11, 13, 17, 19, 23}},
        {0, {2}},
    };
    for (const FactorialCase& c : cases) {
        const std::vector<std::string> arguments{"crt_factorial_real", std::to_string(c.n),
                                                 comma_list(c.primes)};
        SCOPED_TRACE(testing::PrintToString(arguments));
        const long long product = product_of(c.primes);
        long long factorial = 1;
        for (int i = 2; i <= c.n; ++i) {
            factorial *= i;
        }
        std::vector<long long> remainders;
        for (const int p : c.primes) {
            remainders.push_back(factorial % p);
        }
        const Rebuild steps = rebuild_by_the_rules(c.n, c.primes);
        EXPECT_EQ(steps.running_sums.back(), factorial % product) << "n! modulo N";
        const ChildRun run = explore_data(arguments);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.out,
                  one_page_data(arguments,
                                ",\"n\":" + std::to_string(c.n) +
                                    ",\"factorial\":" + std::to_string(factorial) +
                                    ",\"primes\":" + json_list(longs(c.primes)) +
                                    ",\"product\":" + std::to_string(product) +
                                    ",\"residues\":" + json_list(steps.residues) +
                                    ",\"remainders\":" + json_list(remainders) +
                                    ",\"inverses\":" + json_list(steps.inverses) +
                                    ",\"running_sums\":" + json_list(steps.running_sums) +
                                    ",\"rebuilt\":" + std::to_string(steps.running_sums.back()) +
                                    ",\"reach\":" + reach_of(c.n, product)));
    }
    // The program's own numbers, as its worked output gives them.
    const ChildRun own = explore_data({"crt_factorial_real", "8", "71,73,79,83"});
    // The last running sum is the rebuilt value, 40320 = 8!, because N = 33984931 is larger than
    // it.
    EXPECT_NE(own.out.find("\"inverses\":[27,59,7,60],"
                           "\"running_sums\":[32548948,12064880,449777,40320],"
                           "\"rebuilt\":40320,"),
              std::string::npos)
        << own.out;
}

// ---- crt_factorial at the edges of the int range

// The first step of the integer rebuild that passes the int range, replayed exactly in 64 bits by
// its rules: the product N of the primes, a product inverse * others, that (reduced below N)
// times the residue, or the running sum plus a term (reduced below N).
enum class PastInt { nowhere, product, inverse_times_others, times_residue, running_sum };

// Follows the rebuild prime by prime and returns at the first value that passes 2147483647. Each
// value is tested before it is reduced by N, since the unreduced value is what an int would have
// to hold; testing it after the reduction would miss the overflow.
PastInt first_step_past_int(int n, const std::vector<int>& primes) {
    constexpr long long INT_RANGE = 2147483647;
    const long long product = product_of(primes);
    if (product > INT_RANGE) {
        return PastInt::product;
    }
    long long sum = 0;
    for (const int p : primes) {
        const long long others = product / p;
        const long long scaled = brute_inverse(others % p, p) * others;
        if (scaled > INT_RANGE) {
            return PastInt::inverse_times_others;
        }
        const long long term = scaled % product * factorial_mod(n, p);
        if (term > INT_RANGE) {
            return PastInt::times_residue;
        }
        // Both the sum and the reduced term are below N, so their sum is at most 2N - 2. It can
        // pass the int range only when N is above 2^30 = 1073741824, which is why large products
        // appear among the rows for this step.
        sum += term % product;
        if (sum > INT_RANGE) {
            return PastInt::running_sum;
        }
        sum %= product;
    }
    return PastInt::nowhere;
}

// Each row names the step that passes the int range first, and that claim is checked by
// first_step_past_int before the explorer is judged by it. Accepted rows must begin with the
// wrapped factorial and end with n! modulo N. Refused rows must print nothing on standard output,
// exit with status 2 and give one of two messages, depending on whether N itself is too large.
TEST(ExploreCrtFactorial, RefusedExactlyWhereAStepOfTheRebuildPassesTheIntRange) {
    struct Edge {
        FactorialCase numbers;
        PastInt past;
    };
    // N is 223092870, and for 21 and 22 the prime 23 is the one that does not divide n!. Its
    // others is 9699690 with inverse 20, which makes 193993800. The residue of 21! is 1, so that
    // term stays inside; the residue of 22! is 22, and 193993800 * 22 = 4267863600 passes the
    // range. A larger n can thus be accepted where a smaller one is refused.
    const std::vector<int> nine{2, 3, 5, 7, 11, 13, 17, 19, 23};
    const std::vector<Edge> cases{
        {{11, {3, 5, 7, 11, 13, 17, 19, 23}}, PastInt::nowhere},
        // N = 2147483453, 194 below the int range's top: for 0! = 1! = 1 every term is
        // inverse * others, and the running sum ends at 2147483454, inside; 2! doubles them.
        {{1, {229, 1663, 5639}}, PastInt::nowhere},
        {{0, {229, 1663, 5639}}, PastInt::nowhere},
        {{2, {229, 1663, 5639}}, PastInt::times_residue},
        // N = 2147483717, just past the top; N = 2295395653, past 2^31 but below 2^32.
        {{1, {373, 1637, 3517}}, PastInt::product},
        {{11, {10007, 9973, 23}}, PastInt::product},
        // Every product inside, the running sum past: 2053361134 + 168521069, and
        // 1145246952 + 1557144552.
        {{0, {23, 9643, 9679}}, PastInt::running_sum},
        {{2, {43, 6673, 7151}}, PastInt::running_sum},
        // N = 1073741797, 27 below 2^30, and N = 1073742031, 207 above it.
        {{2, {193, 1021, 5449}}, PastInt::nowhere},
        {{3, {193, 1021, 5449}}, PastInt::times_residue},
        {{2, {167, 1913, 3361}}, PastInt::nowhere},
        {{3, {167, 1913, 3361}}, PastInt::times_residue},
        // A term of 2147156085, inside by 327562, with 13! wrapped.
        {{13, {1217, 3659}}, PastInt::nowhere},
        // Nine primes: refused or not by the residues, not by the size of n.
        {{6, nine}, PastInt::times_residue},
        {{7, nine}, PastInt::nowhere},
        {{21, nine}, PastInt::nowhere},
        {{22, nine}, PastInt::times_residue},
        {{23, nine}, PastInt::nowhere},  // N divides 23!: every residue 0
        {{20, {10007, 9973}}, PastInt::times_residue},
    };
    for (const Edge& edge : cases) {
        const FactorialCase& c = edge.numbers;
        const std::string list = comma_list(c.primes);
        SCOPED_TRACE(std::to_string(c.n) + " " + list);
        // Ends the test if a row is mistaken about its own numbers, so a failure further down
        // points at the explorer and not at the table.
        ASSERT_EQ(first_step_past_int(c.n, c.primes), edge.past) << "the row's own reading";
        const ChildRun run = explore_console({"crt_factorial", std::to_string(c.n), list});
        // A refusal is followed by a blank line and the usage text, so the first line alone is
        // compared with the message.
        const std::string first_line = run.err.substr(0, run.err.find('\n'));
        if (edge.past == PastInt::nowhere) {
            ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
            EXPECT_EQ(run.out.rfind("factorielle(" + std::to_string(c.n) +
                                        ")=" + std::to_string(factorial_wrapped_32(c.n)) + "\n",
                                    0),
                      0U);
            // The rebuilt value has to be the very end of the output, with no line break after it:
            // one more character would fail the ends_with test.
            const std::string last = "\n\nfact(" + std::to_string(c.n) + ") =" +
                                     std::to_string(factorial_mod(c.n, product_of(c.primes)));
            EXPECT_TRUE(run.out.ends_with(last)) << run.out;
            continue;
        }
        EXPECT_EQ(run.status.text(), "exit code 2");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(first_line,
                  edge.past == PastInt::product
                      ? "nt-explore: crt_factorial: the product of the primes passes 2147483647"
                      : "nt-explore: crt_factorial: with these primes a step of the rebuild "
                        "passes 2147483647, so its result would be wrong");
        // Shows that the refusal is needed: carried out in 32 bits, the same steps end at
        // something other than n! modulo N. Rows whose N is too large are left out, because the
        // replay needs an N that is positive as an int.
        if (edge.past != PastInt::product) {
            bool wraps = false;
            EXPECT_NE(rules_integer_rebuild(c.n, c.primes, wraps),
                      factorial_mod(c.n, product_of(c.primes)))
                << "the 32-bit steps would give a wrong value";
        }
    }
}

// ---- totient_plot

int brute_phi(int n) {
    // Euler's totient by its definition, the count of k from 1 to n that share no factor with n.
    // For 12 these are 1, 5, 7 and 11, so 4; for 1 the count is 1, as gcd(1, 1) is 1.
    int count = 0;
    for (int k = 1; k <= n; ++k) {
        count += std::gcd(k, n) == 1 ? 1 : 0;
    }
    return count;
}

std::string factor_pairs(int n) {
    std::string text;
    // Trial division from 2 up. A composite p never divides, because its prime factors have
    // already been taken out, so the pairs are primes in rising order with their exponents: 12
    // gives (2 2)(3 1), and 1 gives nothing.
    for (int p = 2; n > 1; ++p) {
        int k = 0;
        while (n % p == 0) {
            n /= p;
            ++k;
        }
        if (k > 0) {
            std::ostringstream pair;
            pair << '(' << p << ' ' << k << ')';
            text += pair.str();
        }
    }
    return text;
}

// Computes the totients, their sum and the scales anew, then requires a black pixel at the place
// of each dot on both pages. The factorisations of 2 to N, joined without separators, have to be
// the whole standard output.
TEST(ExploreTotientPlot, FactorPairsAndEveryDotWhereTheScaleRulePutsIt) {
    // 2 and 1000 are the ends of the accepted range. The horizontal scale leaves 6 once N passes
    // 100, so 99 keeps 6 while 101 takes 600 / 101, about 5.94.
    for (const int last : {2, 3, 99, 101, 1000}) {
        SCOPED_TRACE(last);
        const CaptureRun run = explore_window({"totient_plot", std::to_string(last)});
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        std::string pairs;
        std::vector<int> phi(static_cast<std::size_t>(last) + 1, 1);
        int total = 0;
        for (int n = 1; n <= last; ++n) {
            if (n >= 2) {
                pairs += factor_pairs(n);
            }
            phi[static_cast<std::size_t>(n)] = brute_phi(n);
            total += phi[static_cast<std::size_t>(n)];
        }
        EXPECT_EQ(run.out, pairs);
        ASSERT_EQ(run.pages.size(), 2U);
        // The stated rule: the program's scales, or smaller ones that fit the largest value.
        const float x_scale = std::min(6.0F, static_cast<float>(600.0 / last));
        // A totient up to N is at most N - 1, reached when N is prime, so the first page divides
        // its 500 pixels by that; the second divides them by the full sum, its largest value. For
        // N = 1000 the first scale is 500 / 999, about 0.5.
        const float y_scales[2] = {std::min(5.0F, static_cast<float>(500.0 / (last - 1))),
                                   std::min(0.15F, static_cast<float>(500.0 / total))};
        for (int page = 0; page < 2; ++page) {
            int value = 0;
            for (int n = 1; n <= last; ++n) {
                // On the first page value is phi(n) alone. On the second it carries over from one
                // n to the next, so it has to start at 0 for each page, and it reaches total at
                // the last n.
                value = page == 0 ? phi[static_cast<std::size_t>(n)]
                                  : value + phi[static_cast<std::size_t>(n)];
                const int x = static_cast<int>(30 + n * static_cast<double>(x_scale));
                // The scale is held as a float, the sum is done in double and the result is cut to
                // an int. Changing one of these types could move a dot by a pixel where the exact
                // value lies next to a whole number.
                const int y = static_cast<int>(590 - value * static_cast<double>(y_scales[page]));
                // The highest dot lies 500 above 590, at 90. Rounding of the float scale can put
                // it a hair higher, and cutting the fraction then gives 89, which is why 89 still
                // passes.
                EXPECT_GE(y, 89);
                EXPECT_LE(x, 630);
                EXPECT_EQ(run.pages[static_cast<std::size_t>(page)].at(x, y), BLACK)
                    << "page " << page << " n = " << n;
            }
        }
    }
}

// ---- residue_diagram

TEST(ExploreResidueDiagram, EveryArrowToItsPairAndTheRowsNeverHit) {
    struct Moduli {
        int m;
        int k;
    };
    // 4 3, 2 13 and 13 2 are coprime, so their numbers reach every pair once. The others share a
    // factor, and for 5 5 and 2 2 the moduli are even equal. 3 9 fills the 27 rows that the
    // explorer allows at most.
    for (const Moduli c : {Moduli{4, 3}, Moduli{2, 13}, Moduli{3, 9}, Moduli{4, 6}, Moduli{5, 5},
                           Moduli{2, 2}, Moduli{13, 2}}) {
        SCOPED_TRACE(std::to_string(c.m) + " " + std::to_string(c.k));
        const CaptureRun run =
            explore_window({"residue_diagram", std::to_string(c.m), std::to_string(c.k)});
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        ASSERT_EQ(run.pages.size(), 1U);
        const Page& page = run.pages[0];
        const int rows = c.m * c.k;
        std::vector<int> hits(static_cast<std::size_t>(rows), 0);
        // For 4 and 3, the number 7 is the pair (3, 1), in row 3 * 3 + 1 = 10, so its arrow starts
        // at y = 190 and ends at y = 250.
        for (int n = 0; n < rows; ++n) {
            // Pairs in lexicographic order: (a, b) in row k*a + b.
            const int row = c.k * (n % c.m) + n % c.k;
            ++hits[static_cast<std::size_t>(row)];
            EXPECT_EQ(page.at(35, 20 * n + 50), BLACK) << "arrow of " << n << " starts";
            EXPECT_EQ(page.at(145, 20 * row + 50), BLACK) << "arrow of " << n << " ends";
        }
        for (int row = 0; row < rows; ++row) {
            if (hits[static_cast<std::size_t>(row)] == 0) {
                // The middle of the row, where its label would put ink.
                for (int y = 20 * row + 45; y < 20 * row + 55; ++y) {
                    for (int x = 150; x < 260; ++x) {
                        ASSERT_EQ(page.at(x, y), WHITE) << "row " << row << " is never hit";
                    }
                }
            }
        }
        // The numbers 0 to m*k - 1 repeat the same pairs after each least common multiple, so m*k
        // / g pairs are hit g times each and the rest never. For 4 and 6 that is 12 of the 24
        // pairs hit twice and 12 never hit.
        const int g = std::gcd(c.m, c.k);
        EXPECT_EQ(run.err.find("share the factor " + std::to_string(g)) != std::string::npos, g > 1)
            << run.err;
        // The note counts the pairs hit and those never hit (3 9: 9 hit 3 times, 18 never).
        const auto never = std::count(hits.begin(), hits.end(), 0);
        if (c.m == 3 && c.k == 9) {
            EXPECT_EQ(never, 18);
        }
        if (g > 1) {
            EXPECT_NE(run.err.find(": " + std::to_string(rows - never) + " of the " +
                                   std::to_string(rows) + " pairs are hit " + std::to_string(g) +
                                   " times each and the other " + std::to_string(never) + " never"),
                      std::string::npos)
                << run.err;
        }
    }
}

// The data of nt-explore's one page for moduli sharing a factor, as --data writes it: each pair
// with the numbers that reach it (by the remainder operator here), never-hit pairs without label
// or box, and each arrow from its number's row to its pair's, at the rows' middles.
TEST(ExploreResidueDiagram, DataSaysWhichPairsAreHitAndWhichNever) {
    const int m = 3;
    const int k = 9;
    Launch launch = console_launch(NT_EXPLORE, ChildInput::empty);
    launch.argv.insert(launch.argv.end(), {"residue_diagram", "3", "9", "--data"});
    // The launch is built here and not by explore_console, because residue_diagram reads its font
    // from the working folder even when it only writes data.
    launch.working_dir = NT_EXPLORE_DIR;
    const ChildRun run = run_child(launch, CONSOLE_LIMIT);
    ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
    EXPECT_NE(run.err.find("share the factor 3"), std::string::npos) << run.err;
    const std::string& data = run.out;
    EXPECT_TRUE(data.starts_with(
        R"({"numbers":["3","9"],"width":800,"height":600,"pages":[{"program":"residue_diagram",)"
        R"("page":1,"last":true,"m":3,"k":9,"rows":27,"title":{"text":" HOMOMORPHISME NON BIJECTIF","box":[)"))
        << data;
    EXPECT_NE(data.find(R"("isomorphism":false,)"), std::string::npos) << data;
    EXPECT_TRUE(data.ends_with("]}]}\n")) << data;
    // Looks for a part anywhere in the data and goes on after a failure, so one run shows all the
    // parts that lack; the order of the parts among themselves is not tested.
    const auto found = [&data](const std::string& part) {
        EXPECT_NE(data.find(part), std::string::npos) << part << " in " << data;
    };
    for (int a = 0; a < m; ++a) {
        for (int b = 0; b < k; ++b) {
            // 3 divides 9, so a number's remainder by 9 fixes the one by 3, and a pair (a, b) is
            // hit only if b leaves a modulo 3. (1, 4) is reached by 4, 13 and 22, while (1, 5) is
            // never reached.
            std::vector<int> hits;
            for (int n = 0; n < m * k; ++n) {
                if (n % m == a && n % k == b) {
                    hits.push_back(n);
                }
            }
            const std::string pair = "[" + std::to_string(a) + "," + std::to_string(b) + "]";
            const std::string row = std::to_string(k * a + b);
            if (hits.empty()) {
                found(R"({"pair":)" + pair + R"(,"row":)" + row +
                      R"(,"label":null,"box":null,"hits":[]})");
                continue;
            }
            // 27 numbers fall on 9 pairs, three on each; the assertion also guards the reads of
            // hits[0] to hits[2] below.
            ASSERT_EQ(hits.size(), 3U);
            // The first pair is labelled with a comma and the others with two blanks between their
            // numbers, so the expected text needs both forms.
            const std::string text = a == 0 && b == 0
                                         ? "(0,0)"
                                         : "(" + std::to_string(a) + "  " + std::to_string(b) + ")";
            // The part stops at the opening bracket of the box, so the label's text is tested but
            // not its place on the page.
            found(R"({"pair":)" + pair + R"(,"row":)" + row + R"(,"label":")" + text +
                  R"(","box":[)");
            found(R"(,"hits":[)" + std::to_string(hits[0]) + "," + std::to_string(hits[1]) + "," +
                  std::to_string(hits[2]) + "]}");
            // Each number that hits the pair needs a label of its own and an arrow. For 4 the
            // arrow goes from y = 20 * 4 + 50 = 130 to the row 9 * 1 + 4 = 13 of the pair (1, 4),
            // at y = 310.
            for (const int n : hits) {
                found(R"({"n":)" + std::to_string(n) + R"(,"label":")" + std::to_string(n) +
                      R"(","box":[)");
                found(R"({"n":)" + std::to_string(n) + R"(,"from":[35,)" +
                      std::to_string(20 * n + 50) + R"(],"to":[145,)" +
                      std::to_string(20 * (k * a + b) + 50) + R"(],"box":[)");
            }
        }
    }
}

// ---- matrix_powers

std::uint32_t grey_of(int value, int m) {
    // Multiplying by 0x010101 copies one level into the red, green and blue bytes: a level of 0x80
    // gives 0x808080.
    return static_cast<std::uint32_t>(grey_level(value, m)) * 0x010101U;
}

// Works out the layout, the powers, the order of presents and waits and the greys for itself, then
// reads one pixel in the middle of each cell of each power from the captured pages. The cases
// include a run that never stops, 2 2, and grids larger than the program's own 7 by 7.
TEST(ExploreMatrixPowers, EveryPowerOnEveryPageWhereTheLayoutRulePutsIt) {
    struct Case {
        int m;
        int s;
    };
    for (const Case c :
         {Case{6, 7}, Case{2, 2}, Case{12, 9}, Case{7, 8}, Case{5, 9}, Case{3, 4}, Case{11, 3}}) {
        SCOPED_TRACE(std::to_string(c.m) + " " + std::to_string(c.s));
        const CaptureRun run =
            explore_window({"matrix_powers", std::to_string(c.m), std::to_string(c.s)});
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        // A grid is 9 pixels per cell. Up to size 7 the steps stay at 80 and 72, as 63 + 17 = 80
        // and 63 + 9 = 72; size 9 widens them to 98 and 90, so neighbouring grids do not overlap.
        const int step_x = std::max(80, 9 * c.s + 17);
        const int step_y = std::max(72, 9 * c.s + 9);
        // Grids start at 9 and may start no further than 750 across and 530 down. Steps of 80 and
        // 72 give 10 columns and 8 rows, 80 powers a page; size 9 gives 8 by 6, so 48.
        const int per_row = (750 - 9) / step_x + 1;
        const int per_page = per_row * ((530 - 9) / step_y + 1);
        // The powers, until the stop or A^499.
        std::vector<Grid> powers{band(c.s)};
        // The size test keeps A^1 from ending the run, since a stop counts from A^2 on. The limit
        // of 499 ends the runs that never stop.
        while (powers.size() < 499 && !(powers.size() > 1 && stops(powers.back()))) {
            powers.push_back(times(band(c.s), powers.back(), c.m));
        }
        const int last = static_cast<int>(powers.size());
        const bool stopped = stops(powers.back()) && last > 1;
        const int pages = (last - 1) / per_page + 1;
        // Presents and waits: A^1 alone, each full page with its wait, the stop with its wait,
        // and the last page again with its wait.
        std::vector<std::string> events{"present"};
        // 2 2 runs to A^499 on 7 pages without a stop: one present, six pairs of present and wait
        // for the pages before the last, and the closing pair.
        for (int p = 1; p < pages; ++p) {
            events.insert(events.end(), {"present", "wait"});
        }
        if (stopped) {
            events.insert(events.end(), {"present", "wait"});
        }
        events.insert(events.end(), {"present", "wait"});
        ASSERT_EQ(run.events, events);
        for (int j = 1; j <= last; ++j) {
            // Places start again at 0 on each page: with 80 grids a page, A^81 is at place 0 of
            // the page with index 1.
            const int place = (j - 1) % per_page;
            const int page_index = (j - 1) / per_page;
            // Page p's grids are last seen in the present that ends the page: index p + 1,
            // or the final presents for the last page.
            const std::size_t shown =
                (page_index == pages - 1 ? run.pages.size() - 1
                                         : static_cast<std::size_t>(page_index) + 1);
            // Places fill a row from left to right and then go down. For size 9, place 9 is the
            // second column of the second row, so its grid starts at x = 107 and y = 99.
            const int left = 9 + step_x * (place % per_row);
            const int top = 9 + step_y * (place / per_row);
            ASSERT_LE(left + 9 * c.s, 800);
            ASSERT_LE(top + 9 * c.s, 600);
            const Grid& a = powers[static_cast<std::size_t>(j - 1)];
            for (int row = 0; row < c.s; ++row) {
                for (int column = 0; column < c.s; ++column) {
                    const int value =
                        a[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                    // An offset of 4 is the middle of a 9-pixel cell, away from the edges, where a
                    // neighbour's colour could be read instead.
                    ASSERT_EQ(run.pages[shown].at(left + 9 * column + 4, top + 9 * row + 4),
                              grey_of(value, c.m))
                        << "A^" << j << " (" << row << ", " << column << ")";
                }
            }
        }
    }
}

// Every page's data of the largest grids (three pages of 48, the stop at A^120 on the third):
// the powers, their places and the greys, against the rules.
TEST(ExploreMatrixPowers, DataOfEveryPage) {
    // 12 and 9 are the largest modulus and size that the explorer accepts. The empty standard
    // error below also says that these numbers raise no note.
    const ChildRun run = explore_console({"matrix_powers", "12", "9", "--data"});
    ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
    EXPECT_EQ(run.err, "");
    const JsonValue data = parse_json(run.out);
    EXPECT_EQ(data["numbers"][0].string, "12");
    EXPECT_EQ(data["numbers"][1].string, "9");
    EXPECT_EQ(data["width"].integer(), 800);
    EXPECT_EQ(data["height"].integer(), 600);
    constexpr int M = 12;
    constexpr int S = 9;
    constexpr int STEP_X = 9 * S + 17;
    constexpr int STEP_Y = 9 * S + 9;
    constexpr int PER_ROW = 8;             // x = 9, 107, ..., 695; the next, 793, is past 750
    constexpr int PER_PAGE = 6 * PER_ROW;  // y = 9, 99, ..., 459; the next, 549, is past 530
    std::vector<Grid> powers{band(S)};
    // Needs no limit on the exponent, because these powers do stop; the assertion below pins the
    // stop at A^120. With numbers that never stop, this loop would not end.
    while (!(powers.size() > 1 && stops(powers.back()))) {
        powers.push_back(times(band(S), powers.back(), M));
    }
    ASSERT_EQ(powers.size(), 120U);
    const JsonValue& pages = data["pages"];
    ASSERT_EQ(pages.size(), 3U);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const JsonValue& page = pages[p];
        const bool last = p == 2;
        EXPECT_EQ(page["program"].string, "matrix_powers");
        EXPECT_EQ(page["page"].integer(), static_cast<int>(p) + 1);
        EXPECT_EQ(page["last"].boolean, last);
        EXPECT_EQ(page["stopped"].boolean, last);
        EXPECT_EQ(page["modulus"].integer(), M);
        EXPECT_EQ(page["size"].integer(), S);
        EXPECT_EQ(page["cell_size"].integer(), 9);
        // The pages begin at A^1, A^49 and A^97. The first two end on their 48th grid, at A^48 and
        // A^96, and the third on the stop, so it holds 24 grids.
        const int first = static_cast<int>(p) * PER_PAGE + 1;
        const int final_exponent = last ? 120 : first + PER_PAGE - 1;
        EXPECT_EQ(page["first_exponent"].integer(), first);
        EXPECT_EQ(page["last_exponent"].integer(), final_exponent);
        ASSERT_EQ(page["greys"].size(), static_cast<std::size_t>(M));
        for (int v = 0; v < M; ++v) {
            const JsonValue& grey = page["greys"][static_cast<std::size_t>(v)];
            EXPECT_EQ(grey["value"].integer(), v);
            // The data gives a grey as a single level, which has to be spread over the three
            // colour bytes before it can be compared with a pixel value.
            EXPECT_EQ(static_cast<std::uint32_t>(grey["grey"].integer()) * 0x010101U,
                      grey_of(v, M));
        }
        const JsonValue& grids = page["grids"];
        ASSERT_EQ(grids.size(), static_cast<std::size_t>(final_exponent - first + 1));
        for (std::size_t i = 0; i < grids.size(); ++i) {
            const int j = first + static_cast<int>(i);
            const int place = static_cast<int>(i);
            EXPECT_EQ(grids[i]["exponent"].integer(), j);
            // A box is left, top, width and height. On the third page A^106 is at place 9, so its
            // box is 107, 99, 81, 81.
            EXPECT_EQ(grids[i]["box"].integers(),
                      (std::vector<int>{9 + STEP_X * (place % PER_ROW),
                                        9 + STEP_Y * (place / PER_ROW), 9 * S, 9 * S}))
                << "A^" << j;
            const Grid& a = powers[static_cast<std::size_t>(j - 1)];
            ASSERT_EQ(grids[i]["cells"].size(), a.size());
            for (std::size_t row = 0; row < a.size(); ++row) {
                EXPECT_EQ(grids[i]["cells"][row].integers(), a[row]) << "A^" << j << " row " << row;
            }
        }
    }
}

// ---- One page alone, as the web page's live explorer redraws it

// Page `page` as draw_page leaves it on an off-screen page in the format the capture writes,
// with its standard output (totient_plot's factorisations) sent nowhere. Runs in the explorer's
// build folder, where residue_diagram's explorer finds its font.
// data receives the page's data.
Page page_drawn(const std::vector<std::string>& arguments, int page, explore::PageDrawn& drawn,
                std::string& data) {
    // read_arguments sets the program's numbers as well as the entry, so it has to come before the
    // entry's draw_page.
    const explore::Entry* entry = nullptr;
    EXPECT_EQ(explore::read_arguments(arguments, entry), "");
    const Offscreen offscreen;
    // The captured pages hold these two values for white and black, so the off-screen page must
    // draw with the same ones or no pixel comparison could match.
    colour_white = WHITE;
    colour_black = BLACK;
    // Text still in the buffer has to reach the real output before the descriptor is switched, or
    // it would vanish into /dev/null with the drawing's own.
    std::fflush(stdout);
    const int saved_out = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(NT_EXPLORE_DIR);
    drawn = entry->draw_page(page);
    data = entry->page_data(drawn);
    // The working folder belongs to the whole process, so it is put back at once; otherwise
    // relative paths used by later tests would start from the wrong place.
    std::filesystem::current_path(before);
    // Whatever the drawing printed must have been flushed by now, since buffered text would come
    // out on the restored output.
    dup2(saved_out, STDOUT_FILENO);
    close(nowhere);
    close(saved_out);
    Page result{SCREEN_WIDTH, SCREEN_HEIGHT, {}};
    // Pixels are stored row after row from the top, each row from left to right; swapping the
    // loops would turn the page on its side.
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            result.rgb.push_back(get_pixel(x, y));
        }
    }
    return result;
}

// Draws one page on its own, compares it with the same page as a whole run shows it, and checks
// the page number, the "last" flag and the exponents that come with it. This ties the two ways of
// reaching a page together: running through all of them, and jumping straight to one.
TEST(ExplorePage, EqualsTheRunsPageAtItsWait) {
    struct Case {
        std::vector<std::string> arguments;
        int page;
        // The page drawn when the run has fewer, and the wait it is shown at.
        int drawn_page;
        // Counted from 1. A matrix_powers run that stops waits twice on its last page, once at the
        // stop and once at the end, and the rows name the first of the two.
        int wait;
    };
    // The largest n and the program's, on both pages; moduli that share a factor, and the most
    // rows; the largest grids on each of their three pages (the stop at A^120 on the third) and
    // past them; a stop long before the page is full (2 3, at A^4); a run that never stops
    // (2 2: seven pages to A^499); the program's own numbers, whose stop is the first page's
    // last grid (A^80).
    const std::vector<Case> cases{
        {{"totient_plot", "1000"}, 1, 1, 1},
        {{"totient_plot", "1000"}, 2, 2, 2},
        {{"totient_plot", "100"}, 2, 2, 2},
        {{"residue_diagram", "4", "6"}, 1, 1, 1},
        {{"residue_diagram", "3", "9"}, 1, 1, 1},
        {{"matrix_powers", "12", "9"}, 1, 1, 1},
        {{"matrix_powers", "12", "9"}, 2, 2, 2},
        {{"matrix_powers", "12", "9"}, 3, 3, 3},
        {{"matrix_powers", "12", "9"}, 5, 3, 3},
        {{"matrix_powers", "2", "3"}, 1, 1, 1},
        {{"matrix_powers", "2", "2"}, 7, 7, 7},
        {{"matrix_powers", "6", "7"}, 1, 1, 1},
        // Pages past the last show the last.
        {{"matrix_powers", "6", "7"}, 2, 1, 1},
        {{"matrix_powers", "2", "2"}, 8, 7, 7},
        {{"totient_plot", "100"}, 3, 2, 2},
        {{"residue_diagram", "4", "3"}, 2, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string label =
            c.arguments[0] + "-" + c.arguments[1] + "-page-" + std::to_string(c.page);
        SCOPED_TRACE(label);
        const CaptureRun run = explore_window(c.arguments);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        // The page shown at wait k is the last one presented before it.
        std::size_t presents = 0;
        int waits = 0;
        // Counts the presents that come before the wait and leaves the loop at the wait itself.
        // For 6 7 the events begin present, present, wait, so at wait 1 there are 2 presents and
        // the page compared is run.pages[1].
        for (const std::string& event : run.events) {
            waits += event == "wait" ? 1 : 0;
            if (waits == c.wait) {
                break;
            }
            presents += event == "present" ? 1U : 0U;
        }
        ASSERT_EQ(waits, c.wait);
        explore::PageDrawn drawn;
        std::string data;
        EXPECT_TRUE(same_page(page_drawn(c.arguments, c.page, drawn, data), run.pages[presents - 1],
                              label));
        EXPECT_EQ(drawn.page, c.drawn_page);
        if (c.arguments[0] == "matrix_powers") {
            // The powers on the page by the layout rule: as many as a page holds, up to the
            // stop or A^499.
            const int m = std::stoi(c.arguments[1]);
            const int s = std::stoi(c.arguments[2]);
            const int per_row = (750 - 9) / std::max(80, 9 * s + 17) + 1;
            const int per_page = per_row * ((530 - 9) / std::max(72, 9 * s + 9) + 1);
            std::vector<Grid> powers{band(s)};
            while (powers.size() < 499 && !(powers.size() > 1 && stops(powers.back()))) {
                powers.push_back(times(band(s), powers.back(), m));
            }
            const int last = static_cast<int>(powers.size());
            // A full page ends at a multiple of per_page, the last one where the powers end.
            // Asking 12 9 for page 5 gives page 3, with exponents 97 to min(120, 144) = 120;
            // asking 2 2 for page 8 gives page 7, with 481 to min(499, 560) = 499.
            const int last_exponent = std::min(last, c.drawn_page * per_page);
            EXPECT_NE(data.find("\"first_exponent\":" +
                                std::to_string((c.drawn_page - 1) * per_page + 1) + ","),
                      std::string::npos)
                << data;
            EXPECT_NE(data.find("\"last_exponent\":" + std::to_string(last_exponent)),
                      std::string::npos)
                << data;
            // The run ends on the page that holds its last power, whether that is a stop or A^499.
            EXPECT_EQ(drawn.last, last_exponent == last);
        } else {
            // Among these programs totient_plot alone has a page after the one drawn, and only
            // when its first page was asked for.
            EXPECT_EQ(drawn.last, c.arguments[0] != "totient_plot" || c.drawn_page == 2);
        }
    }
}

// ---- nt-explore --data

// Both pages of totient_plot, each as the live explorer gives it after drawing that page alone,
// with one point for every n.
TEST(ExploreData, TotientPlotBothPages) {
    // Takes each page's data after drawing that page alone, checks how it begins and how many
    // points it has, then requires --data to give exactly those two texts, joined by a comma
    // inside the run's own fields.
    for (const std::string last : {"100", "1000"}) {
        SCOPED_TRACE(last);
        const ChildRun run = explore_console({"totient_plot", last, "--data"});
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.err, "");
        const char* const kinds[] = {"\"totient\"", "\"running_sum\""};
        std::string pages[2];
        for (int page = 1; page <= 2; ++page) {
            explore::PageDrawn drawn;
            std::string& data = pages[page - 1];
            page_drawn({"totient_plot", last}, page, drawn, data);
            EXPECT_EQ(data.rfind("{\"program\":\"totient_plot\",\"page\":" + std::to_string(page) +
                                     ",\"last\":" + (page == 2 ? "true" : "false") +
                                     ",\"kind\":" + kinds[page - 1] + ",\"last_n\":" + last + ",",
                                 0),
                      0U)
                << data.substr(0, 200);
            std::size_t points = 0;
            // Each point carries one "phi" field, on the running-sum page too, so counting the
            // fields counts the points, and there must be as many as N.
            for (std::size_t at = data.find("\"phi\":"); at != std::string::npos;
                 at = data.find("\"phi\":", at + 1)) {
                ++points;
            }
            EXPECT_EQ(points, static_cast<std::size_t>(std::stoi(last)));
        }
        EXPECT_EQ(run.out, "{\"numbers\":[\"" + last +
                               "\"],\"width\":800,\"height\":600,\"pages\":[" + pages[0] + "," +
                               pages[1] + "]}\n");
    }
}

// ---- Bad input

TEST(ExploreBadInput, OneMessageTheUsageAndStatusTwo) {
    // message is a part of the first line, not the whole of it, so a row can give just the piece
    // that tells one refusal from another.
    struct Bad {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Many rows stand right beside an accepted value. 1291 and 1290 give 1665390, and times 1291
    // that is 2150018490, just past 2147483647, while 1289 and 1290 are accepted in the tests
    // above. Likewise 13 is refused where 12 is the largest n, and 1001 where 1000 is.
    const std::vector<Bad> cases{
        {{}, "give a program and its numbers"},
        {{"crt_sieve", "1"}, "'crt_sieve' is not a program to explore"},
        {{"crt_solve", "1:4"}, "crt_solve takes 2 to 6 congruences R:M, not 1"},
        {{"crt_solve", "1:2", "1:3", "1:5", "1:7", "1:11", "1:13", "1:17"},
         "crt_solve takes 2 to 6 congruences R:M, not 7"},
        {{"crt_solve", "1:4", "2:1"},
         "crt_solve: '2:1' is not a congruence R:M with a modulus M of 2 or more"},
        {{"crt_solve", "4:4", "2:9"}, "crt_solve: in '4:4' the residue must be 0 to 3"},
        {{"crt_solve", "-1:4", "2:9"}, "crt_solve: in '-1:4' the residue must be 0 to 3"},
        {{"crt_solve", "1:4x", "2:9"}, "crt_solve: '1:4x' is not a congruence R:M"},
        {{"crt_solve", "1:1291", "1:1290"},
         "crt_solve: the product of the moduli times the largest one passes 2147483647"},
        {{"crt_solve", "1:99999999999", "1:3"}, "is not a congruence R:M"},
        // 65536^4 = 2^64, which a 64-bit product not capped as it grows would wrap to 0.
        {{"crt_solve", "0:65536", "0:65536", "0:65536", "0:65536"},
         "crt_solve: the product of the moduli times the largest one passes 2147483647"},
        {{"crt_factorial", "11"}, "crt_factorial takes N and a list of primes P,P,..."},
        {{"crt_factorial", "101", "3"},
         "crt_factorial: N must be a whole number from 0 to 100, not '101'"},
        {{"crt_factorial", "11", "3,9"}, "crt_factorial: '9' is not a prime from 2 to 10007"},
        {{"crt_factorial", "11", "3,,5"}, "crt_factorial: '' is not a prime from 2 to 10007"},
        {{"crt_factorial", "11", "3,5,3"}, "crt_factorial: the prime 3 is given twice"},
        {{"crt_factorial", "11", "2,3,5,7,11,13,17,19,23,29"},
         "crt_factorial takes 1 to 9 primes, not 10"},
        {{"crt_factorial", "11", "10007,9973,9967"},
         "crt_factorial: the product of the primes passes 2147483647"},
        {{"crt_factorial", "22", "2,3,5,7,11,13,17,19,23"},
         "crt_factorial: with these primes a step of the rebuild passes 2147483647"},
        {{"crt_factorial", "20", "10007,9973"},
         "crt_factorial: with these primes a step of the rebuild passes 2147483647"},
        // 2295395653: past 2^31, within 2^32, where an unsigned 32-bit product would hold it.
        {{"crt_factorial", "11", "10007,9973,23"},
         "crt_factorial: the product of the primes passes 2147483647"},
        {{"crt_factorial_real", "11", "10007,9973,23"},
         "crt_factorial_real: the product of the primes passes 2147483647"},
        {{"crt_factorial_real", "13", "71"},
         "crt_factorial_real: N must be a whole number from 0 to 12, not '13'"},
        {{"totient_plot", "1"}, "totient_plot takes one number N from 2 to 1000"},
        {{"totient_plot", "1001"}, "totient_plot takes one number N from 2 to 1000"},
        {{"totient_plot", "100", "2"}, "totient_plot takes one number N from 2 to 1000"},
        {{"residue_diagram", "4"}, "residue_diagram takes two numbers, the moduli M and K"},
        {{"residue_diagram", "4", "7"}, "M*K at most 27"},
        {{"residue_diagram", "1", "12"}, "M and K must be at least 2"},
        {{"residue_diagram", "12", "1"}, "M and K must be at least 2"},
        {{"residue_diagram", "a", "3"}, "residue_diagram: 'a' and '3' must be whole numbers"},
        {{"matrix_powers", "13", "7"}, "matrix_powers: the modulus M must be 2 to 12"},
        {{"matrix_powers", "1", "7"}, "matrix_powers: the modulus M must be 2 to 12"},
        {{"matrix_powers", "6", "10"}, "matrix_powers: the size S must be 2 to 9"},
        {{"matrix_powers", "6", "1"}, "matrix_powers: the size S must be 2 to 9"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(testing::PrintToString(bad.arguments));
        const ChildRun run = explore_console(bad.arguments);
        EXPECT_EQ(run.status.text(), "exit code 2");
        // Empty standard output shows that the refusal comes before the program has printed
        // anything; the message and the usage both go to standard error.
        EXPECT_EQ(run.out, "");
        const std::string first_line = run.err.substr(0, run.err.find('\n'));
        EXPECT_EQ(first_line.rfind("nt-explore: ", 0), 0U) << run.err;
        EXPECT_NE(first_line.find(bad.message), std::string::npos) << first_line;
        EXPECT_NE(run.err.find("\n\nusage: nt-explore PROGRAM NUMBERS..."), std::string::npos);
    }
}

// Compares what the binary prints with the texts the test gets from the same functions, so the
// test holds the two together without fixing the wording, apart from the start of each program's
// part.
TEST(ExploreHelp, WholeUsageAndEachProgramsPart) {
    const ChildRun all = explore_console({"--help"});
    EXPECT_EQ(all.status.text(), "exit code 0");
    EXPECT_EQ(all.out, explore::usage_text());
    EXPECT_EQ(all.err, "");
    for (const explore::Program& program : explore::programs()) {
        const std::string name = program.name;
        // Every program in the table has to have an explorer entry; the first one without it ends
        // the test here, before the entry is used.
        ASSERT_NE(program.entry, nullptr) << name;
        const ChildRun one = explore_console({name, "--help"});
        EXPECT_EQ(one.status.text(), "exit code 0");
        EXPECT_EQ(one.out, program.entry->help());
        EXPECT_EQ(one.out.rfind("nt-explore " + name + " ", 0), 0U);
        // The whole usage is built from the same help texts, so each program's part must occur in
        // it word for word.
        EXPECT_NE(all.out.find(one.out), std::string::npos);
    }
}

}  // namespace
