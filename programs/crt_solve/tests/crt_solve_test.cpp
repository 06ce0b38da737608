#include <gtest/gtest.h>

#include "console_run.h"
#include "expected_text.h"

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
    t.write("\n\n x=%d modulo %d", 14753, 44100);
    return t.str();
}

TEST(CrtSolve, WholeOutputThenEndsOnEndOfInputOrOneCharacter) {
    for (const Input input : {Input::at_end_of_file, Input::one_character}) {
        const ProgramRun run = run_program(PROGRAM_PATH, input);
        EXPECT_EQ(run.out, expected_output());
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(CrtSolve, UnwritableOutputIsAFailure) {
    const ProgramRun run = run_program(PROGRAM_PATH, Input::one_character, "/dev/full");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(run.err, "crt_solve: could not write the output: No space left on device\n");
}

}  // namespace
