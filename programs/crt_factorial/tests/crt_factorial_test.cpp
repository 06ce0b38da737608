#include <gtest/gtest.h>

#include "console_run.h"
#include "expected_text.h"

namespace {

std::string expected_output() {
    ExpectedText t;
    t.write("factorielle(%d)=%d\n\n", 11, 39916800);
    for (const int p : {3, 5, 7, 11, 13, 17, 19, 23}) {
        t.write(" %d ", p);
    }
    t.write("\n\nModulo produit=%d ", 111546435);
    for (const int r : {0, 0, 0, 0, 1, 1, 4, 1}) {
        t.write("\n%d %d", r, r);
    }
    t.write("\n\nfact(%d) =%d", 11, 39916800);
    return t.str();
}

TEST(CrtFactorial, WholeOutputThenEndsOnEndOfInputOrOneCharacter) {
    for (const Input input : {Input::at_end_of_file, Input::one_character}) {
        const ProgramRun run = run_program(PROGRAM_PATH, input);
        EXPECT_EQ(run.out, expected_output());
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(CrtFactorial, UnwritableOutputIsAFailure) {
    const ProgramRun run = run_program(PROGRAM_PATH, Input::one_character, "/dev/full");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(run.err, "crt_factorial: could not write the output: No space left on device\n");
}

}  // namespace
