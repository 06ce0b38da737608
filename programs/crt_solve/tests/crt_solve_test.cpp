/*
 * Checks the complete output of the four-congruence run against literal text, including the
 * inverse reports, which show each product of the others unreduced.
 */
#include <gtest/gtest.h>

#include "expect_console_run.h"
#include "expected_text.h"
#include "program.h"

namespace {

std::string expected_output() {
    ExpectedText t;
    t.write("\n Les quatre equations :  ");
    t.write("\n x = %d  modulo %d ", 1, 4);
    t.write("\n x = %d  modulo %d ", 2, 9);
    t.write("\n x = %d  modulo %d ", 3, 25);
    t.write("\n x = %d  modulo %d ", 4, 49);
    t.write("\n\n Modulo produit= %d\n", 44100);
    t.write("\n   L'inverse de %d modulo %d est %d ", 11025, 4, 1);
    t.write("\n   L'inverse de %d modulo %d est %d ", 4900, 9, 7);
    t.write("\n   L'inverse de %d modulo %d est %d ", 1764, 25, 9);
    t.write("\n   L'inverse de %d modulo %d est %d ", 900, 49, 30);
    // 14753 is 3688 * 4 + 1, 1639 * 9 + 2, 590 * 25 + 3 and 301 * 49 + 4, so no ERREUR may follow
    // this line.
    t.write("\n\n x=%d modulo %d", 14753, 44100);
    return t.str();
}

// The unwritable-output cases of every console program are in tests/robustness.
TEST(CrtSolve, WholeOutputThenEndsOnEndOfInputOrOneCharacter) {
    expect_whole_run(program_named("crt_solve").binary, expected_output());
}

}  // namespace
