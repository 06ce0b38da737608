/*
 * Compares the whole console output of the 8! run with text built from literal numbers, so the
 * expected values do not come from the code under test.
 */
#include <gtest/gtest.h>

#include "expect_console_run.h"
#include "expected_text.h"
#include "program.h"

namespace {

std::string expected_output() {
    ExpectedText t;
    t.write("factorielle(%d)=%3.0f\n\n", 8, 40320.0);
    for (const int p : {71, 73, 79, 83}) {
        t.write("%d ", p);
    }
    t.write("\nModulo produit=%3.0f ", 33984931.0);
    // One r fills both columns because the two ways of computing the remainder must agree: 40320 =
    // 567 * 71 + 63.
    for (const int r : {63, 24, 30, 65}) {
        t.write("\n%d %d", r, r);
    }
    struct Step {
        int reduced_product;
        int modulus;
        int inverse;
        double running_sum;
    };
    // Each sum adds a term modulo 33984931: 32548948 + 13500863 = 46049811, which reduces to
    // 12064880. The last sum is 8! itself.
    constexpr Step STEPS[] = {{50, 71, 27, 32548948.0},
                              {26, 73, 59, 12064880.0},
                              {34, 79, 7, 449777.0},
                              {18, 83, 60, 40320.0}};
    for (const auto& s : STEPS) {
        t.write("\n   L'inverse de %d modulo %d est %d ", s.reduced_product, s.modulus, s.inverse);
        t.write("    ****** cumul=%3.0f", s.running_sum);
    }
    t.write("\n\nx=%3.0f", 40320.0);
    return t.str();
}

// The unwritable-output cases of every console program are in tests/robustness.
TEST(CrtFactorialReal, WholeOutputThenEndsOnEndOfInputOrOneCharacter) {
    expect_whole_run(program_named("crt_factorial_real").binary, expected_output());
}

}  // namespace
