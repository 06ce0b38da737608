#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "worked_diagram.h"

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

// The first field of docs/pictures-font.txt: the SHA-256 of the font that residue_diagram's
// labels in the pictures were drawn with.
std::string pictures_font_sha256() {
    std::ifstream file(std::string(DOCS_DIR) + "/pictures-font.txt");
    std::string sha256;
    file >> sha256;
    return sha256;
}

// residue_diagram's label boxes as the given font measures them, grown by two pixels all round
// for the glyphs' overhang. A font of another version draws other glyph pixels in them; the
// arrows, which do not depend on the font, are left out of the boxes.
std::set<std::pair<int, int>> label_area(const std::string& font_path) {
    std::vector<std::pair<std::string, Point>> labels{{WORKED_TITLE, WORKED_TITLE_AT}};
    for (const WorkedRow& row : DIAGRAM_ROWS) {
        labels.emplace_back(row.number_text, row.number_at);
        labels.emplace_back(row.pair_text, row.pair_at);
    }
    std::set<std::pair<int, int>> arrows;
    for (const WorkedArrow& arrow : DIAGRAM_ARROWS) {
        for (const Point p : arrow_pixels(arrow)) {
            arrows.insert({p.x, p.y});
        }
    }
    std::set<std::pair<int, int>> area;
    if (TTF_Init() != 0) {
        ADD_FAILURE() << "TTF_Init: " << TTF_GetError();
        return area;
    }
    TTF_Font* font = TTF_OpenFont(font_path.c_str(), 20);
    if (font == nullptr) {
        ADD_FAILURE() << font_path << ": " << TTF_GetError();
        TTF_Quit();
        return area;
    }
    constexpr int OVERHANG = 2;
    for (const auto& [text, at] : labels) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(TTF_SizeText(font, text.c_str(), &width, &height), 0) << text;
        for (int y = at.y - OVERHANG; y < at.y + height + OVERHANG; ++y) {
            for (int x = at.x - OVERHANG; x < at.x + width + OVERHANG; ++x) {
                if (!arrows.contains({x, y})) {
                    area.insert({x, y});
                }
            }
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return area;
}

// page with every pixel of area made white.
Page blanked(Page page, const std::set<std::pair<int, int>>& area) {
    for (const auto& [x, y] : area) {
        set_pixel(page, x, y, WHITE);
    }
    return page;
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
        const Page& presented = run.pages[picture.page - 1];
        // Label pixels belong to the font: with another font than the pictures were made with,
        // only what lies outside the labels is compared.
        if (picture.program == "residue_diagram" && pictures_font_sha256() != FONT_SHA256) {
            std::cout << picture.file << ": the labels are left out, as the font " FONT_PATH
                      << " is not the one the pictures were made with (docs/pictures-font.txt)\n";
            const std::set<std::pair<int, int>> area = label_area(FONT_PATH);
            EXPECT_TRUE(same_page(blanked(presented, area), blanked(committed, area),
                                  picture.file + " outside the labels"));
            continue;
        }
        EXPECT_TRUE(same_page(presented, committed, picture.file));
    }
}

}  // namespace
