// The page's data against the page worked out here from its rules: the numbers, their pairs and
// rows by the remainder operator, the pairs in lexicographic order with the numbers that reach
// them, the labels' texts and places from the layout, their ink rendered here with SDL_ttf
// directly, and the arrows' extents from the arrow's rule and the lines' closed form. The page is
// drawn as the program draws it, on an off-screen page, with the font the build places.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "json_value.h"
#include "offscreen.h"
#include "page_compare.h"
#include "program.h"
#include "raster/surface.h"
#include "residue_diagram/data.h"
#include "residue_diagram/diagram.h"
#include "worked_arrows.h"
#include "worked_diagram.h"

using namespace residue_diagram;

namespace {

constexpr int PAGE_WIDTH = 800;
constexpr int PAGE_HEIGHT = 600;

struct Box {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Box&) const = default;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

void PrintTo(const Box& b, std::ostream* out) {
    *out << "[" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "]";
}

Box box_of(const JsonValue& value) {
    const std::vector<int> v = value.integers();
    EXPECT_EQ(v.size(), 4U);
    if (v.size() != 4) {
        return {};
    }
    return {v[0], v[1], v[2], v[3]};
}

Point point_of(const JsonValue& value) {
    const std::vector<int> v = value.integers();
    EXPECT_EQ(v.size(), 2U);
    if (v.size() != 2) {
        return {};
    }
    return {v[0], v[1]};
}

// The box that holds every point.
Box box_around(const std::vector<Point>& points) {
    int left = points.front().x;
    int right = left;
    int top = points.front().y;
    int bottom = top;
    for (const Point p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

bool on_page(const Box& b) {
    return b.x >= 0 && b.y >= 0 && b.width > 0 && b.height > 0 && b.x + b.width <= PAGE_WIDTH &&
           b.y + b.height <= PAGE_HEIGHT;
}

// The rows of the page: labels at 20r + 40, arrows from 20n + 50 to 20r + 50, the pair (a, b)
// in row k*a + b.
int label_top(int row) {
    return 20 * row + 40;
}
int row_middle(int row) {
    return 20 * row + 50;
}

// "(a  b)", with two blanks; built piece by piece (GCC 12 misreads a literal + string).
std::string pair_text(int a, int b) {
    std::string text = "(";
    text += std::to_string(a);
    text += "  ";
    text += std::to_string(b);
    text += ')';
    return text;
}

// The extent of the arrow from `from` to `to`: its head and barbs by the arrow's rule (in single
// precision), its three strokes by the lines' closed form.
Box arrow_extent(Point from, Point to) {
    return box_around(arrow_pixels(arrow_by_rule(from, to, true)));
}

// The program's run, drawn for moduli m and k as the program draws its page, in the folder where
// the build placed the font, with the data read at the page's wait.
class PageData : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = std::filesystem::current_path();
        std::filesystem::current_path(program_named("residue_diagram").run_dir);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont("times.ttf", 20);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }

    void TearDown() override {
        close_program_font();
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
        // The test's start and every open_label_font's.
        while (TTF_WasInit() != 0) {
            TTF_Quit();
        }
        first_modulus = FIRST_MODULUS;
        second_modulus = SECOND_MODULUS;
        std::filesystem::current_path(before_);
    }

    static void close_program_font() {
        if (label_font != nullptr) {
            TTF_CloseFont(label_font);
            label_font = nullptr;
        }
    }

    // Draws the page and returns its data, as the web page asks for it at the wait.
    std::string draw(int m, int k) {
        colour_white = WHITE;
        colour_black = BLACK;
        first_modulus = m;
        second_modulus = k;
        clear_page();
        open_label_font();
        draw_diagram();
        return page_data({1, true});
    }

    // The box of the ink of text rendered solid with the font, its surface's top-left corner at
    // (x, y): every pixel but the background, palette index 0.
    Box ink_of(const std::string& text, int x, int y) const {
        const SDL_Color black = {0, 0, 0, 0};
        SDL_Surface* rendered = TTF_RenderText_Solid(font_, text.c_str(), black);
        EXPECT_NE(rendered, nullptr) << text;
        if (rendered == nullptr) {
            return {};
        }
        std::vector<Point> ink;
        const auto* pixels = static_cast<const Uint8*>(rendered->pixels);
        for (int row = 0; row < rendered->h; ++row) {
            for (int column = 0; column < rendered->w; ++column) {
                if (pixels[row * rendered->pitch + column] != 0) {
                    ink.push_back({x + column, y + row});
                }
            }
        }
        SDL_FreeSurface(rendered);
        EXPECT_FALSE(ink.empty()) << text;
        return ink.empty() ? Box{} : box_around(ink);
    }

    static std::vector<Uint32> page_pixels() {
        std::vector<Uint32> pixels;
        for (int y = 0; y < PAGE_HEIGHT; ++y) {
            for (int x = 0; x < PAGE_WIDTH; ++x) {
                pixels.push_back(get_pixel(x, y));
            }
        }
        return pixels;
    }

    // Every field of the page for m and k against the rules; the boxes against the test's own
    // rendering and arrow extents, each on the page, and every pixel the page inked within one of
    // them.
    void expect_page(const JsonValue& data, int m, int k) const {
        const std::vector<Uint32> pixels = page_pixels();
        const int rows = m * k;
        const std::vector<std::string> keys{"program", "page",  "last",  "m",
                                            "k",       "rows",  "title", "isomorphism",
                                            "numbers", "pairs", "arrows"};
        EXPECT_EQ(data.keys, keys);
        EXPECT_EQ(data["program"].string, "residue_diagram");
        EXPECT_EQ(data["page"].integer(), 1);
        EXPECT_TRUE(data["last"].boolean);
        EXPECT_EQ(data["m"].integer(), m);
        EXPECT_EQ(data["k"].integer(), k);
        EXPECT_EQ(data["rows"].integer(), rows);
        EXPECT_EQ(data["isomorphism"].kind, JsonValue::Kind::boolean);
        EXPECT_EQ(data["isomorphism"].boolean, std::gcd(m, k) == 1);

        std::vector<Box> boxes;
        const JsonValue& title = data["title"];
        // Moduli that share a factor map to no isomorphism, and the title says so.
        const std::string title_text =
            std::gcd(m, k) == 1 ? " ISOMORPHISME" : " HOMOMORPHISME NON BIJECTIF";
        EXPECT_EQ(title["text"].string, title_text);
        EXPECT_EQ(box_of(title["box"]), ink_of(title_text, 20, 20));
        boxes.push_back(box_of(title["box"]));

        // The numbers: n in row n, its pair by the remainder operator.
        const JsonValue& numbers = data["numbers"];
        ASSERT_EQ(numbers.values.size(), static_cast<std::size_t>(rows));
        const JsonValue& arrows = data["arrows"];
        ASSERT_EQ(arrows.values.size(), static_cast<std::size_t>(rows));
        for (int n = 0; n < rows; ++n) {
            SCOPED_TRACE(::testing::Message() << "n = " << n);
            const JsonValue& number = numbers[static_cast<std::size_t>(n)];
            const int row = k * (n % m) + n % k;
            EXPECT_EQ(number["n"].integer(), n);
            EXPECT_EQ(number["label"].string, std::to_string(n));
            EXPECT_EQ(number["pair"].integers(), (std::vector<int>{n % m, n % k}));
            EXPECT_EQ(number["row"].integer(), row);
            const Box label = box_of(number["box"]);
            EXPECT_EQ(label, ink_of(std::to_string(n), 20, label_top(n)));
            boxes.push_back(label);

            const JsonValue& arrow = arrows[static_cast<std::size_t>(n)];
            const Point from{35, row_middle(n)};
            const Point to{145, row_middle(row)};
            EXPECT_EQ(arrow["n"].integer(), n);
            EXPECT_EQ(point_of(arrow["from"]), from);
            // The end is the middle of the pair's row.
            EXPECT_EQ(point_of(arrow["to"]), to);
            EXPECT_EQ(box_of(arrow["box"]), arrow_extent(from, to));
            boxes.push_back(box_of(arrow["box"]));

            // The label's ink starts left of its arrow; a one-digit label ends there too, while the
            // ink of a two-digit one runs over the arrow's first pixels.
            EXPECT_LT(label.x, from.x);
            if (n < 10) {
                EXPECT_LE(label.x + label.width, from.x);
            }
            EXPECT_LT(label.y, from.y);
            EXPECT_GT(label.y + label.height, from.y);
        }

        // The pairs, in lexicographic order, each with the numbers that reach it.
        const JsonValue& pairs = data["pairs"];
        ASSERT_EQ(pairs.values.size(), static_cast<std::size_t>(rows));
        bool every_pair_once = true;
        // Every row's slot reaches as far right as the widest pair label drawn.
        int slot_width = 0;
        for (int row = 0; row < rows; ++row) {
            const JsonValue& pair = pairs[static_cast<std::size_t>(row)];
            if (!pair["box"].is_null()) {
                const Box label = box_of(pair["box"]);
                slot_width = std::max(slot_width, label.x + label.width - 150);
            }
        }
        for (int a = 0; a < m; ++a) {
            for (int b = 0; b < k; ++b) {
                const int row = k * a + b;
                SCOPED_TRACE(::testing::Message() << "pair (" << a << ", " << b << ")");
                const JsonValue& pair = pairs[static_cast<std::size_t>(row)];
                std::vector<int> hits;
                for (int n = 0; n < rows; ++n) {
                    if (n % m == a && n % k == b) {
                        hits.push_back(n);
                    }
                }
                every_pair_once = every_pair_once && hits.size() == 1;
                EXPECT_EQ(pair["pair"].integers(), (std::vector<int>{a, b}));
                EXPECT_EQ(pair["row"].integer(), row);
                EXPECT_EQ(pair["hits"].integers(), hits);
                EXPECT_EQ(box_of(pair["slot"]), (Box{150, label_top(row), slot_width, 20}));
                if (hits.empty()) {
                    EXPECT_TRUE(pair["label"].is_null());
                    EXPECT_TRUE(pair["box"].is_null());
                    continue;
                }
                const std::string text = row == 0 ? std::string("(0,0)") : pair_text(a, b);
                EXPECT_EQ(pair["label"].string, text);
                const Box label = box_of(pair["box"]);
                EXPECT_EQ(label, ink_of(text, 150, label_top(row)));
                // Right of the arrows' ends, across the middle of its row.
                EXPECT_GT(label.x, 145);
                EXPECT_LT(label.y, row_middle(row));
                EXPECT_GT(label.y + label.height, row_middle(row));
                boxes.push_back(label);
            }
        }
        EXPECT_EQ(data["isomorphism"].boolean, every_pair_once);

        for (const Box& b : boxes) {
            EXPECT_TRUE(on_page(b)) << ::testing::PrintToString(b);
        }
        // Nothing is drawn outside the boxes.
        int outside = 0;
        for (int y = 0; y < PAGE_HEIGHT; ++y) {
            for (int x = 0; x < PAGE_WIDTH; ++x) {
                if (pixels[static_cast<std::size_t>(y * PAGE_WIDTH + x)] != WHITE &&
                    std::none_of(boxes.begin(), boxes.end(),
                                 [x, y](const Box& b) { return b.contains(x, y); })) {
                    ++outside;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "pixels drawn outside every box of the data";
    }

    Offscreen page_;
    TTF_Font* font_ = nullptr;

private:
    std::filesystem::path before_;
};

TEST_F(PageData, DescribesThePageOfEachModuli) {
    struct Moduli {
        int m;
        int k;
    };
    // The program's own; moduli sharing a factor 2 and 3, where pairs are hit twice or three
    // times and others never (3 9 fills all 27 rows); a coprime pair with two-digit numbers
    // down to row 25.
    for (const Moduli c : {Moduli{4, 3}, Moduli{4, 6}, Moduli{3, 9}, Moduli{2, 13}}) {
        SCOPED_TRACE(::testing::Message() << c.m << " " << c.k);
        const std::string text = draw(c.m, c.k);
        const JsonValue data = parse_json(text);
        expect_page(data, c.m, c.k);
        close_program_font();
    }
}

// The program's own page against its worked table, row by row.
TEST_F(PageData, TheProgramsPageIsItsWorkedTable) {
    const JsonValue data = parse_json(draw(FIRST_MODULUS, SECOND_MODULUS));
    EXPECT_EQ(data["title"]["text"].string, WORKED_TITLE);
    EXPECT_EQ(box_of(data["title"]["box"]),
              ink_of(WORKED_TITLE, WORKED_TITLE_AT.x, WORKED_TITLE_AT.y));
    EXPECT_TRUE(data["isomorphism"].boolean);
    for (const WorkedRow& row : DIAGRAM_ROWS) {
        SCOPED_TRACE(::testing::Message() << "n = " << row.n);
        const auto n = static_cast<std::size_t>(row.n);
        const JsonValue& number = data["numbers"][n];
        EXPECT_EQ(number["label"].string, row.number_text);
        EXPECT_EQ(box_of(number["box"]), ink_of(row.number_text, row.number_at.x, row.number_at.y));
        EXPECT_EQ(number["pair"].integers(), (std::vector<int>{row.r4, row.r3}));

        // The pair's row from where its label stands.
        const int row_of_pair = (row.pair_at.y - 40) / 20;
        EXPECT_EQ(number["row"].integer(), row_of_pair);
        const JsonValue& pair = data["pairs"][static_cast<std::size_t>(row_of_pair)];
        EXPECT_EQ(pair["label"].string, row.pair_text);
        EXPECT_EQ(box_of(pair["box"]), ink_of(row.pair_text, row.pair_at.x, row.pair_at.y));
        EXPECT_EQ(pair["hits"].integers(), (std::vector<int>{row.n}));

        const WorkedArrow& worked = DIAGRAM_ARROWS[n];
        const JsonValue& arrow = data["arrows"][n];
        EXPECT_EQ(point_of(arrow["from"]), worked.from);
        EXPECT_EQ(point_of(arrow["to"]), worked.to);
        EXPECT_EQ(box_of(arrow["box"]), box_around(arrow_pixels(worked)));
    }
}

// At the wait the data is read from what the drawing recorded: it draws nothing, leaves the
// label buffer as it is, and needs no font, so it is the same once the font is closed.
TEST_F(PageData, ReadsOnlyWhatTheDrawingRecorded) {
    const std::string drawn = draw(4, 6);
    const std::vector<Uint32> pixels = page_pixels();
    const std::string text(label_text);
    EXPECT_EQ(page_data({1, true}), drawn);
    EXPECT_EQ(page_pixels(), pixels);
    EXPECT_STREQ(label_text, text.c_str());
    close_program_font();
    EXPECT_EQ(page_data({1, true}), drawn);
}

}  // namespace
