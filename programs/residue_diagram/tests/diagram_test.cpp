// The rows of the diagram: the residue counters, the label texts and where labels and arrows go,
// against the page worked out row by row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "residue_diagram/diagram.h"
#include "worked_arrows.h"
#include "worked_diagram.h"

using namespace residue_diagram;

namespace {

TEST(DiagramRows, RowZeroHasItsFixedTextsAndPlaces) {
    const WorkedRow& row = DIAGRAM_ROWS[0];
    const WorkedArrow& arrow = DIAGRAM_ARROWS[0];
    EXPECT_STREQ(ROW_ZERO_NUMBER_TEXT, row.number_text);
    EXPECT_STREQ(ROW_ZERO_PAIR_TEXT, row.pair_text);
    EXPECT_EQ((Point{NUMBER_X, label_y(0)}), row.number_at);
    EXPECT_EQ((Point{PAIR_X, label_y(0)}), row.pair_at);
    EXPECT_EQ((Point{ARROW_START_X, arrow_y(0)}), arrow.from);
    EXPECT_EQ((Point{ARROW_END_X, arrow_y(0)}), arrow.to);
}

TEST(DiagramRows, CountersTextsAndPlacesOfRowsOneToEleven) {
    int r4 = 0;
    int r3 = 0;
    for (int n = 1; n <= LAST_NUMBER; ++n) {
        const WorkedRow& row = DIAGRAM_ROWS[n];
        const WorkedArrow& arrow = DIAGRAM_ARROWS[n];
        step_residues(r4, r3);
        EXPECT_EQ(r4, row.r4) << "n = " << n;
        EXPECT_EQ(r3, row.r3) << "n = " << n;

        format_number_label(n);
        EXPECT_STREQ(label_text, row.number_text);
        EXPECT_EQ((Point{NUMBER_X, label_y(n)}), row.number_at) << "n = " << n;

        format_pair_label(r4, r3);
        EXPECT_STREQ(label_text, row.pair_text);
        const int pair = pair_row(r4, r3);
        EXPECT_EQ((Point{PAIR_X, label_y(pair)}), row.pair_at) << "n = " << n;

        EXPECT_EQ((Point{ARROW_START_X, arrow_y(n)}), arrow.from) << "n = " << n;
        EXPECT_EQ((Point{ARROW_END_X, arrow_y(pair)}), arrow.to) << "n = " << n;
    }
}

TEST(DiagramRows, CountersAreTheResiduesAndTheirRowsCoverAllTwelve) {
    int r4 = 0;
    int r3 = 0;
    std::set<int> rows{pair_row(0, 0)};
    for (int n = 1; n <= LAST_NUMBER; ++n) {
        step_residues(r4, r3);
        EXPECT_EQ(r4, n % 4);
        EXPECT_EQ(r3, n % 3);
        const int row = pair_row(r4, r3);
        // Lexicographic order: row r holds the pair (r div 3, r mod 3).
        EXPECT_EQ(std::make_pair(row / 3, row % 3), std::make_pair(r4, r3));
        rows.insert(row);
    }
    EXPECT_EQ(rows.size(), 12U);
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), 11);
}

// The labels the font check looks at are the page's, in the order they are drawn, each where
// the page puts it: a check of other places would pass a font whose labels run together there.
TEST(DiagramRows, TheCheckedLabelsAreThoseOfThePage) {
    std::vector<std::pair<std::string, Point>> worked{{WORKED_TITLE, WORKED_TITLE_AT}};
    for (const WorkedRow& row : DIAGRAM_ROWS) {
        worked.emplace_back(row.number_text, row.number_at);
        worked.emplace_back(row.pair_text, row.pair_at);
    }
    std::vector<std::pair<std::string, Point>> checked;
    for (const PageLabel& label : diagram_labels()) {
        checked.emplace_back(label.text, Point{label.x, label.y});
    }
    EXPECT_EQ(checked, worked);
}

}  // namespace
