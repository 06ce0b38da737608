/*
 * Runs the crt_factorial program and compares its whole output with the text expected for 11!.
 */
#include <gtest/gtest.h>

#include "expect_console_run.h"
#include "expected_text.h"
#include "program.h"

namespace {

std::string expected_output() {
    ExpectedText t;
    t.write("factorielle(%d)=%d\n\n", 11, 39916800);
    for (const int p : {3, 5, 7, 11, 13, 17, 19, 23}) {
        t.write(" %d ", p);
    }
    t.write("\n\nModulo produit=%d ", 111546435);
    // 3, 5, 7 and 11 divide 11!, hence the zeros; 39916800 fits an int, so both columns agree.
    for (const int r : {0, 0, 0, 0, 1, 1, 4, 1}) {
        t.write("\n%d %d", r, r);
    }
    t.write("\n\nfact(%d) =%d", 11, 39916800);
    return t.str();
}

// The unwritable-output cases of every console program are in tests/robustness.
TEST(CrtFactorial, WholeOutputThenEndsOnEndOfInputOrOneCharacter) {
    expect_whole_run(program_named("crt_factorial").binary, expected_output());
}

}  // namespace
