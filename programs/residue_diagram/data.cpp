/*
 * Writes the diagram last drawn as JSON, from the records draw_diagram leaves in drawn_labels and
 * drawn_arrows, without rendering. page_data first groups the arrows by the row they end in, then
 * walks the numbers, the pairs and the arrows, finding each label by its position. The moduli must
 * still be those of the drawing, because rows and label positions are worked out from them again.
 */
#include "residue_diagram/data.h"

#include <cstddef>
#include <vector>

#include "explore/json.h"
#include "residue_diagram/arrow.h"
#include "residue_diagram/diagram.h"

namespace residue_diagram {

namespace {

// The label drawn with its surface's top-left corner at (x, y), or null.
const DrawnLabel* label_at(int x, int y) {
    for (const DrawnLabel& label : drawn_labels) {
        // The match is exact, so callers must pass the coordinates the label was placed with. The
        // pointer goes stale once drawn_labels changes.
        if (label.x == x && label.y == y) {
            return &label;
        }
    }
    return nullptr;
}

void box(explore::Json& json, int x, int y, int width, int height) {
    json.open_array().number(x).number(y).number(width).number(height).close_array();
}

// A point [x, y], or a pair [a, b].
void two(explore::Json& json, int first, int second) {
    json.open_array().number(first).number(second).close_array();
}

// The text (under text_key) and "box" of the label at (x, y), both null when none was drawn
// there.
void label_fields(explore::Json& json, const char* text_key, int x, int y) {
    const DrawnLabel* label = label_at(x, y);
    if (label == nullptr) {
        json.key(text_key).raw("null");
        json.key("box").raw("null");
        return;
    }
    json.key(text_key).string(label->text);
    json.key("box");
    box(json, label->ink_x, label->ink_y, label->ink_width, label->ink_height);
}

}  // namespace

std::string page_data(const explore::PageDrawn& drawn) {
    const int rows = last_number() + 1;
    std::vector<std::vector<int>> hits(static_cast<std::size_t>(rows));
    for (const DrawnArrow& arrow : drawn_arrows) {
        // Tested before the cast, which would turn a negative row into a huge index.
        if (arrow.row >= 0 && arrow.row < rows) {
            hits[static_cast<std::size_t>(arrow.row)].push_back(arrow.n);
        }
    }
    // The count also rules out arrows skipped above for a row out of range. With moduli 2 and 2,
    // numbers 0 to 3 end in rows 0, 3, 0, 3: rows 0 and 3 get two hits, rows 1 and 2 none, so the
    // result is false.
    bool isomorphism = static_cast<int>(drawn_arrows.size()) == rows;
    for (const std::vector<int>& numbers : hits) {
        isomorphism = isomorphism && numbers.size() == 1;
    }

    explore::Json json;
    explore::open_page(json, "residue_diagram", drawn);
    json.key("m").number(first_modulus);
    json.key("k").number(second_modulus);
    json.key("rows").number(rows);
    json.key("title").open_object();
    label_fields(json, "text", TITLE_X, TITLE_Y);
    json.close_object();
    json.key("isomorphism").boolean(isomorphism);

    json.key("numbers").open_array();
    for (const DrawnArrow& arrow : drawn_arrows) {
        json.open_object();
        json.key("n").number(arrow.n);
        // The number's label sits in row n, not in arrow.row, where its arrow ends.
        label_fields(json, "label", NUMBER_X, label_y(arrow.n));
        json.key("pair");
        two(json, arrow.r4, arrow.r3);
        json.key("row").number(arrow.row);
        json.close_object();
    }
    json.close_array();

    json.key("pairs").open_array();
    for (int a = 0; a < first_modulus; ++a) {
        for (int b = 0; b < second_modulus; ++b) {
            // Runs from 0 to rows - 1 in step with the loops, so it stays within hits.
            const int row = pair_row(a, b);
            json.open_object();
            json.key("pair");
            two(json, a, b);
            json.key("row").number(row);
            label_fields(json, "label", PAIR_X, label_y(row));
            json.key("hits").open_array();
            for (const int n : hits[static_cast<std::size_t>(row)]) {
                json.number(n);
            }
            json.close_array();
            json.close_object();
        }
    }
    json.close_array();

    json.key("arrows").open_array();
    for (const DrawnArrow& arrow : drawn_arrows) {
        json.open_object();
        json.key("n").number(arrow.n);
        json.key("from");
        two(json, arrow.x1, arrow.y1);
        json.key("to");
        two(json, arrow.x2, arrow.y2);
        // Barbs can widen the box: (35, 50) to (145, 50) has barb ends at y 45 and 55, giving [35,
        // 45, 111, 11].
        const ArrowBox extent = arrow_box(arrow.x1, arrow.y1, arrow.x2, arrow.y2);
        json.key("box");
        box(json, extent.x, extent.y, extent.width, extent.height);
        json.close_object();
    }
    json.close_array();
    // Closes the page's object, which open_page left open.
    json.close_object();
    return json.text();
}

}  // namespace residue_diagram
