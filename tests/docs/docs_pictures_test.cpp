#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_capture.h"
#include "page_compare.h"
#include "program.h"

namespace {

struct Picture {
    const char* file;     // in docs/
    const char* program;  // the program that presents the page
    std::size_t page;     // which presentation, from 1
};

const Picture PICTURES[] = {
    {"totient_plot-phi.png", "totient_plot", 1},
    {"totient_plot-running-sum.png", "totient_plot", 2},
    {"matrix_powers.png", "matrix_powers", 2},
    {"residue_diagram.png", "residue_diagram", 1},
};

// If one of these fails after a change to a program, bash scripts/make-pictures.sh brings the
// pictures up to date.
TEST(ReadmePictures, EqualWhatTheProgramsPresent) {
    for (const auto& picture : PICTURES) {
        SCOPED_TRACE(picture.file);
        const Program& program = program_named(picture.program);
        const CaptureRun run = run_captured(program.binary, answers_of(program), program.run_dir);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        ASSERT_GE(run.pages.size(), picture.page);
        const Page committed = read_png(std::string(DOCS_DIR) + "/" + picture.file);
        EXPECT_TRUE(same_page(run.pages[picture.page - 1], committed, picture.program));
    }
}

}  // namespace
