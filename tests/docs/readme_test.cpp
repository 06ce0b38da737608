// The README against the lists it shows: its table of programs and the count of the programs in
// its opening against the program table, its pictures against docs/pictures.tsv.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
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

}  // namespace
