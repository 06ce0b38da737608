#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "page_capture.h"
#include "page_compare.h"
#include "program.h"

namespace {

struct Picture {
    std::string file;     // in docs/
    std::string program;  // the program that presents the page
    std::size_t page;     // which presentation, from 1
};

// docs/pictures.tsv, the list that scripts/make-pictures.sh makes the pictures from.
std::vector<Picture> pictures() {
    std::ifstream list(std::string(DOCS_DIR) + "/pictures.tsv");
    std::vector<Picture> read;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        Picture picture{};
        fields >> picture.file >> picture.program >> picture.page;
        read.push_back(picture);
    }
    return read;
}

// If one of these fails after a change to a program, bash scripts/make-pictures.sh brings the
// pictures up to date.
TEST(ReadmePictures, EqualWhatTheProgramsPresent) {
    const std::vector<Picture> listed = pictures();
    ASSERT_FALSE(listed.empty()) << "no pictures listed in " << DOCS_DIR << "/pictures.tsv";
    for (const auto& picture : listed) {
        SCOPED_TRACE(picture.file);
        const Program& program = program_named(picture.program);
        ASSERT_EQ(program.kind, ProgramKind::window);
        const CaptureRun run = run_captured(program.binary, answers_of(program), program.run_dir);
        ASSERT_EQ(run.status.text(), "exit code 0") << run.err;
        ASSERT_GE(run.pages.size(), picture.page);
        const Page committed = read_png(std::string(DOCS_DIR) + "/" + picture.file);
        EXPECT_TRUE(same_page(run.pages[picture.page - 1], committed, picture.file));
    }
}

}  // namespace
