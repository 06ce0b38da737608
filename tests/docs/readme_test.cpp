// The README against the lists it shows: its table of programs and the count of the programs in
// its opening against the program table, its pictures against docs/pictures.tsv, and each
// program's title, caption and worked reading against programs/<name>/about.md, which the web
// page shows too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "program.h"
#include "program_table.h"

namespace {

std::vector<std::string> readme_lines() {
    const std::string text = file_text(README_PATH);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The README's text with each line break taken as a blank, so that a phrase may wrap.
std::string readme_prose() {
    std::string prose;
    for (const std::string& line : readme_lines()) {
        prose += line + " ";
    }
    return prose;
}

// The rows of the README's table of programs: the lines after its header and rule, up to the
// first line that is not a row.
std::vector<std::string> readme_program_rows() {
    const std::vector<std::string> lines = readme_lines();
    const auto header = std::find(lines.begin(), lines.end(), "| program | what it shows |");
    std::vector<std::string> rows;
    if (header == lines.end() || header + 1 == lines.end() || *(header + 1) != "|---|---|") {
        return rows;
    }
    for (auto line = header + 2; line != lines.end() && line->starts_with("| "); ++line) {
        rows.push_back(*line);
    }
    return rows;
}

// Counts as the README writes them in words.
std::string number_word(std::size_t count) {
    const std::array<const char*, 13> words{"no",   "one",    "two",   "three", "four",
                                            "five", "six",    "seven", "eight", "nine",
                                            "ten",  "eleven", "twelve"};
    return count < words.size() ? words[count] : std::to_string(count);
}

// Runs of blanks and line breaks taken as one blank, so that a paragraph may wrap differently.
std::string collapsed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// A program's about.md: "# title", its caption and reading as paragraphs, then for a window
// program one "## Page N" section per page it shows, N from 1, each with the page's text.
struct About {
    std::string title;
    std::vector<std::string> paragraphs;  // before the first page section
    std::vector<std::string> page_headings;
    std::vector<std::string> page_texts;
};

About read_about(const std::string& name) {
    About about;
    std::istringstream in(file_text(std::string(PROGRAMS_DIR) + "/" + name + "/about.md"));
    std::string paragraph;
    const auto finish = [&] {
        if (paragraph.empty()) {
            return;
        }
        (about.page_headings.empty() ? about.paragraphs : about.page_texts)
            .push_back(collapsed(paragraph));
        paragraph.clear();
    };
    for (std::string line; std::getline(in, line);) {
        if (about.title.empty() && line.starts_with("# ")) {
            about.title = line.substr(2);
        } else if (line.starts_with("## ")) {
            finish();
            about.page_headings.push_back(line.substr(3));
        } else if (line.empty()) {
            finish();
        } else {
            paragraph += line + " ";
        }
    }
    finish();
    return about;
}

std::string capitalised(std::string word) {
    word.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
    return word;
}

TEST(Readme, TableOfProgramsIsTheProgramTable) {
    std::vector<std::string> expected;
    for (const Program& program : PROGRAM_TABLE) {
        expected.push_back("| `" + std::string(program.name) + "` | " + program.description + " |");
    }
    EXPECT_EQ(readme_program_rows(), expected)
        << "README.md's table of programs must list the program table's rows in its order, each "
           "with its description, as: | `name` | description |";
}

// "Six small programs ...: three console programs ..., and three window programs ..."
TEST(Readme, CountsTheProgramsOfTheTable) {
    const std::string prose = readme_prose();
    const std::size_t all = std::size(PROGRAM_TABLE);
    const std::string phrases[] = {
        capitalised(number_word(all)) + " small programs",
        number_word(programs_of_kind(ProgramKind::console).size()) + " console programs",
        number_word(programs_of_kind(ProgramKind::window).size()) + " window programs",
    };
    for (const std::string& phrase : phrases) {
        EXPECT_NE(prose.find(phrase), std::string::npos) << "README.md does not say: " << phrase;
    }
}

// Every picture line of the README, ![text](docs/file), in order, is a row of docs/pictures.tsv,
// in its order, with its text.
TEST(Readme, PicturesAreTheListOfPictures) {
    std::vector<std::string> expected;
    std::istringstream list(file_text(PICTURES_PATH));
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) {
            fields.push_back(field);
        }
        ASSERT_EQ(fields.size(), 4u) << "not: file, program, page, text: " << line;
        expected.push_back("![" + fields[3] + "](docs/" + fields[0] + ")");
    }
    ASSERT_FALSE(expected.empty()) << "no pictures listed in " << PICTURES_PATH;

    std::vector<std::string> pictures;
    for (const std::string& line : readme_lines()) {
        if (line.starts_with("![")) {
            pictures.push_back(line);
        }
    }
    EXPECT_EQ(pictures, expected);
}

// Each program's section of the README opens with its title and the program's name, and then
// says, paragraph for paragraph, what its about.md says before the page sections.
TEST(Readme, ShowsEachProgramsAbout) {
    const std::string prose = collapsed(readme_prose());
    const std::vector<std::string> lines = readme_lines();
    for (const Program& program : PROGRAM_TABLE) {
        SCOPED_TRACE(program.name);
        ASSERT_TRUE(
            std::filesystem::exists(std::string(PROGRAMS_DIR) + "/" + program.name + "/about.md"));
        const About about = read_about(program.name);
        ASSERT_FALSE(about.title.empty()) << "about.md must begin with '# ' and the title";
        EXPECT_GE(about.paragraphs.size(), 2u) << "about.md needs a caption and a reading";
        const std::string heading = "### " + about.title + " (`" + program.name + "`)";
        const auto found = std::find(lines.begin(), lines.end(), heading);
        ASSERT_NE(found, lines.end()) << "README.md has no heading: " << heading;
        std::size_t from = prose.find(collapsed(heading));
        for (const std::string& paragraph : about.paragraphs) {
            const std::size_t at = prose.find(paragraph, from);
            EXPECT_NE(at, std::string::npos)
                << "README.md does not say, after its heading and what comes before in about.md:\n"
                << paragraph;
            if (at != std::string::npos) {
                from = at + paragraph.size();
            }
        }
    }
}

// A window program's about.md describes every page it shows, in order, and a console program,
// which shows none, describes none: the web page gives these texts as the pages' alternatives.
TEST(Readme, AboutDescribesEachPage) {
    for (const Program& program : PROGRAM_TABLE) {
        SCOPED_TRACE(program.name);
        const About about = read_about(program.name);
        EXPECT_EQ(about.page_texts.size(), about.page_headings.size())
            << "every page section needs its text";
        if (program.kind == ProgramKind::console) {
            EXPECT_TRUE(about.page_headings.empty());
            continue;
        }
        // A page follows a wait: a program has at most as many pages as waits.
        ASSERT_FALSE(about.page_headings.empty());
        EXPECT_LE(static_cast<int>(about.page_headings.size()), waits_of(program));
        for (std::size_t i = 0; i < about.page_headings.size(); ++i) {
            EXPECT_EQ(about.page_headings[i], "Page " + std::to_string(i + 1));
        }
    }
}

}  // namespace
