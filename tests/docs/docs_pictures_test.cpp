#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_capture.h"

namespace {

struct Picture {
    const char* file;     // in docs/
    const char* program;  // the binary that presents the page
    const char* working_dir;
    int waits;
    std::size_t page;  // which presentation, from 1
};

const Picture PICTURES[] = {
    {"totient_plot-phi.png", TOTIENT_PLOT_PATH, "", 2, 1},
    {"totient_plot-running-sum.png", TOTIENT_PLOT_PATH, "", 2, 2},
    {"matrix_powers.png", MATRIX_POWERS_PATH, "", 2, 2},
    {"residue_diagram.png", RESIDUE_DIAGRAM_PATH, RESIDUE_DIAGRAM_DIR, 1, 1},
};

// If one of these fails after a change to a program, bash scripts/make-pictures.sh brings the
// pictures up to date.
TEST(ReadmePictures, EqualWhatTheProgramsPresent) {
    for (const auto& picture : PICTURES) {
        SCOPED_TRACE(picture.file);
        const CaptureRun run =
            run_captured(picture.program,
                         std::vector<std::string>(static_cast<std::size_t>(picture.waits), "key"),
                         picture.working_dir);
        ASSERT_EQ(run.exit_status, 0) << run.err;
        ASSERT_GE(run.pages.size(), picture.page);
        const Page committed = read_png(std::string(DOCS_DIR) + "/" + picture.file);
        const Page& presented = run.pages[picture.page - 1];
        EXPECT_EQ(committed.width, presented.width);
        EXPECT_EQ(committed.rgb, presented.rgb) << describe_differences(presented, committed);
    }
}

}  // namespace
