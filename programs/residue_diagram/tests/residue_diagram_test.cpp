// Runs the real program headless, in the folder where the build put its font, and compares the
// page it presents with one built here: the arrows from the worked head points and barb ends with
// the closed-form line pixels, the labels rendered by SDL_ttf from the same font in this process.
// Then every way the font can fail to open.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "page_capture.h"
#include "worked_arrows.h"
#include "worked_diagram.h"

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;
const std::string FONT_PATH = std::string(RUN_DIR) + "/times.ttf";

struct Label {
    std::string text;
    Point at;
};

// The title, then each row's number and pair, as the page lists them.
std::vector<Label> worked_labels() {
    std::vector<Label> labels{{WORKED_TITLE, WORKED_TITLE_AT}};
    for (const WorkedRow& row : DIAGRAM_ROWS) {
        labels.push_back({row.number_text, row.number_at});
        labels.push_back({row.pair_text, row.pair_at});
    }
    return labels;
}

// A label as SDL_ttf renders it: the size of its surface and the pixels the solid rendering
// leaves opaque, relative to the surface's top-left corner.
struct Rendering {
    int width = 0;
    int height = 0;
    std::vector<Point> glyph_pixels;
};

using PixelSet = std::set<std::pair<int, int>>;

class ResidueDiagram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(FONT_PATH.c_str(), 20);
        ASSERT_NE(font_, nullptr) << FONT_PATH << ": " << TTF_GetError();
    }
    static void TearDownTestSuite() {
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
        TTF_Quit();
    }

    static Rendering render(const std::string& text) {
        Rendering r;
        const SDL_Color black = {0, 0, 0, 0};
        SDL_Surface* surface = TTF_RenderText_Solid(font_, text.c_str(), black);
        EXPECT_NE(surface, nullptr) << text << ": " << TTF_GetError();
        if (surface == nullptr) {
            return r;
        }
        // Solid rendering: 8-bit palette indices, the background index transparent.
        EXPECT_EQ(surface->format->BitsPerPixel, 8);
        EXPECT_NE(surface->flags & SDL_SRCCOLORKEY, 0U);
        r.width = surface->w;
        r.height = surface->h;
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const Uint8 index = pixels[y * surface->pitch + x];
                if (index != surface->format->colorkey) {
                    const SDL_Color c = surface->format->palette->colors[index];
                    EXPECT_EQ(c.r + c.g + c.b, 0) << "a glyph pixel of " << text << " not black";
                    r.glyph_pixels.push_back({x, y});
                }
            }
        }
        SDL_FreeSurface(surface);
        return r;
    }

    // Every pixel of the twelve arrows.
    static PixelSet arrow_pixel_set() {
        PixelSet pixels;
        for (const WorkedArrow& arrow : DIAGRAM_ARROWS) {
            for (const Point p : arrow_pixels(arrow)) {
                pixels.insert({p.x, p.y});
            }
        }
        return pixels;
    }

    // White, then the arrows and the label glyphs in black.
    static Page expected_page() {
        Page page{WIDTH, HEIGHT, std::vector<std::uint32_t>(std::size_t{WIDTH} * HEIGHT, WHITE)};
        const auto ink = [&page](int x, int y) {
            page.rgb.at(static_cast<std::size_t>(y) * WIDTH + static_cast<std::size_t>(x)) = BLACK;
        };
        for (const auto& [x, y] : arrow_pixel_set()) {
            ink(x, y);
        }
        for (const Label& label : worked_labels()) {
            for (const Point p : render(label.text).glyph_pixels) {
                ink(label.at.x + p.x, label.at.y + p.y);
            }
        }
        return page;
    }

    // One run of the program, answered with a key, shared by the tests of this process.
    static const CaptureRun& key_run() {
        static const CaptureRun run = run_captured(PROGRAM_PATH, {"key"}, RUN_DIR);
        return run;
    }

    static const Page& the_page() {
        static const Page empty{};
        const CaptureRun& run = key_run();
        EXPECT_EQ(run.pages.size(), 1U) << run.err;
        return run.pages.empty() ? empty : run.pages.front();
    }

    static TTF_Font* font_;
};

TTF_Font* ResidueDiagram::font_ = nullptr;

::testing::AssertionResult same_page(const Page& actual, const Page& expected) {
    if (actual.width == expected.width && actual.height == expected.height &&
        actual.rgb == expected.rgb) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe_differences(actual, expected);
}

bool inside(Point p, Point corner, int width, int height) {
    return p.x >= corner.x && p.x < corner.x + width && p.y >= corner.y && p.y < corner.y + height;
}

// A key, a close request, and a key already queued before anything is drawn all end the one wait
// after the one presentation of the same page, and the program with status 0.
TEST_F(ResidueDiagram, PresentsTheWholePageOnceAndEndsAfterOneWait) {
    const Page expected = expected_page();
    fs::create_directories(PAGES_DIR);
    write_png(std::string(PAGES_DIR) + "/expected.png", expected);
    for (const std::string script : {"key", "quit", "queued"}) {
        SCOPED_TRACE("script " + script);
        const CaptureRun run =
            run_captured(PROGRAM_PATH, {script}, RUN_DIR, std::string(PAGES_DIR) + "/" + script);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.events, (std::vector<std::string>{"present", "wait"}));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(run.pages.size(), 1U);
        EXPECT_TRUE(same_page(run.pages.front(), expected));
    }
}

TEST_F(ResidueDiagram, EveryArrowPixelIsBlack) {
    const Page& page = the_page();
    ASSERT_EQ(page.width, WIDTH);
    int arrow_count = 0;
    for (const WorkedArrow& arrow : DIAGRAM_ARROWS) {
        for (const Point p : arrow_pixels(arrow)) {
            EXPECT_EQ(page.at(p.x, p.y), BLACK)
                << "(" << p.x << ", " << p.y << ") of the arrow to (" << arrow.to.x << ", "
                << arrow.to.y << ")";
        }
        ++arrow_count;
    }
    EXPECT_EQ(arrow_count, 12);
}

// Within its box, a label's glyph pixels are black and every other pixel is white unless an
// arrow or another label's glyph covers it.
TEST_F(ResidueDiagram, EachLabelIsItsOwnRenderingAtItsPlace) {
    const Page& page = the_page();
    ASSERT_EQ(page.width, WIDTH);
    const std::vector<Label> labels = worked_labels();
    PixelSet covered = arrow_pixel_set();
    std::vector<Rendering> renderings;
    for (const Label& label : labels) {
        renderings.push_back(render(label.text));
        for (const Point p : renderings.back().glyph_pixels) {
            covered.insert({label.at.x + p.x, label.at.y + p.y});
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& label = labels[i];
        const Rendering& r = renderings[i];
        SCOPED_TRACE("label \"" + label.text + "\"");
        EXPECT_FALSE(r.glyph_pixels.empty());
        PixelSet own;
        for (const Point p : r.glyph_pixels) {
            own.insert({label.at.x + p.x, label.at.y + p.y});
        }
        int wrong = 0;
        for (int y = label.at.y; y < label.at.y + r.height; ++y) {
            for (int x = label.at.x; x < label.at.x + r.width; ++x) {
                const bool glyph = own.contains({x, y});
                const bool other = covered.contains({x, y});
                const std::uint32_t colour = page.at(x, y);
                if ((glyph && colour != BLACK) || (!other && colour != WHITE)) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels of the box at (" << label.at.x << ", " << label.at.y
                            << ") that differ from the rendering";
    }
}

TEST_F(ResidueDiagram, NothingIsInkedOutsideTheLabelBoxesAndTheArrows) {
    const Page& page = the_page();
    ASSERT_EQ(page.width, WIDTH);
    const PixelSet arrows = arrow_pixel_set();
    struct Box {
        Point corner;
        int width;
        int height;
    };
    std::vector<Box> boxes;
    for (const Label& label : worked_labels()) {
        const Rendering r = render(label.text);
        boxes.push_back({label.at, r.width, r.height});
    }
    int stray = 0;
    int not_black_or_white = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint32_t colour = page.at(x, y);
            if (colour != WHITE && colour != BLACK) {
                ++not_black_or_white;
            }
            if (colour == WHITE || arrows.contains({x, y})) {
                continue;
            }
            bool in_a_box = false;
            for (const Box& b : boxes) {
                in_a_box = in_a_box || inside({x, y}, b.corner, b.width, b.height);
            }
            if (!in_a_box) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(not_black_or_white, 0);
    EXPECT_EQ(stray, 0);
}

// The title's leading blank is rendered: the title is "ISOMORPHISME" moved one blank's width
// to the right of x = 20.
TEST_F(ResidueDiagram, TitleStartsOneBlankRightOfItsPlace) {
    const Page& page = the_page();
    ASSERT_EQ(page.width, WIDTH);
    int blank_width = 0;
    int height = 0;
    ASSERT_EQ(TTF_SizeText(font_, " ", &blank_width, &height), 0);
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = 0;
    int advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics(font_, ' ', &min_x, &max_x, &min_y, &max_y, &advance), 0);
    EXPECT_EQ(blank_width, advance);
    ASSERT_GT(blank_width, 0);

    const Rendering letters = render(WORKED_TITLE + 1);
    int first_letter_column = WIDTH;
    for (const Point p : letters.glyph_pixels) {
        first_letter_column = std::min(first_letter_column, p.x);
    }
    // Rows 20 to 39 hold the title alone: the labels of row 0 start at row 40 and its arrow's
    // barbs at row 45.
    const int top = WORKED_TITLE_AT.y;
    const int bottom = 40;
    int leftmost_ink = WIDTH;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (page.at(x, y) == BLACK) {
                leftmost_ink = std::min(leftmost_ink, x);
            }
        }
    }
    EXPECT_EQ(leftmost_ink, WORKED_TITLE_AT.x + blank_width + first_letter_column);

    PixelSet expected;
    for (const Point p : letters.glyph_pixels) {
        if (p.y < bottom - top) {
            expected.insert({WORKED_TITLE_AT.x + blank_width + p.x, top + p.y});
        }
    }
    PixelSet inked;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (page.at(x, y) == BLACK) {
                inked.insert({x, y});
            }
        }
    }
    EXPECT_EQ(inked, expected);
}

std::string font_bytes() {
    std::ifstream in(FONT_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_font(const fs::path& folder, const std::string& bytes) {
    std::ofstream out(folder / "times.ttf", std::ios::binary);
    out << bytes;
}

struct FontFailure {
    const char* name;
    void (*prepare)(const fs::path& folder);
    const char* reason;   // part of the message
    const char* preload;  // a library preloaded into the program to make SDL_ttf fail, or null
};

// An OpenType font with CFF outlines whose one table runs past the end of the file.
std::string cut_short_cff_font() {
    std::string bytes("OTTO\x00\x01", 6);
    bytes += std::string(6, '\0');                                // search range, selector, shift
    bytes += "CFF ";                                              // the table's tag
    bytes += std::string(4, '\0');                                // its checksum
    bytes += std::string("\x00\x00\x00\x1c\x00\x00\x10\x00", 8);  // at byte 28, 4096 long
    return bytes + std::string(100, '\x01');
}

const FontFailure FONT_FAILURES[] = {
    {"no times.ttf", [](const fs::path&) {}, "No such file or directory", nullptr},
    {"an empty file", [](const fs::path& f) { write_font(f, ""); }, "the file is empty", nullptr},
    {"a text file", [](const fs::path& f) { write_font(f, "not a font at all\n"); },
     "SDL_ttf cannot read it as a font", nullptr},
    {"a folder", [](const fs::path& f) { fs::create_directory(f / "times.ttf"); }, "folder",
     nullptr},
    {"a font cut in its header",
     [](const fs::path& f) { write_font(f, font_bytes().substr(0, 8)); }, "cut short", nullptr},
    {"a font cut in its table directory",
     [](const fs::path& f) { write_font(f, font_bytes().substr(0, 100)); }, "cut short", nullptr},
    // SDL_ttf opens these two and renders every label blank.
    {"a font cut in its glyph table",
     [](const fs::path& f) { write_font(f, font_bytes().substr(0, 10000)); }, "cut short", nullptr},
    {"a font cut at two thirds",
     [](const fs::path& f) { write_font(f, font_bytes().substr(0, 100000)); }, "cut short",
     nullptr},
    {"a font short of its last byte",
     [](const fs::path& f) {
         const std::string bytes = font_bytes();
         write_font(f, bytes.substr(0, bytes.size() - 1));
     },
     "cut short", nullptr},
    {"an OpenType CFF font cut short",
     [](const fs::path& f) { write_font(f, cut_short_cff_font()); }, "cut short", nullptr},
    {"SDL_ttf failing to start", [](const fs::path& f) { write_font(f, font_bytes()); },
     "SDL_ttf cannot start", TTF_INIT_FAILS},
    {"SDL_ttf failing to render a label", [](const fs::path& f) { write_font(f, font_bytes()); },
     "SDL_ttf cannot render", RENDER_FAILS},
    {"SDL_ttf rendering a label blank", [](const fs::path& f) { write_font(f, font_bytes()); },
     "rendered blank", RENDER_BLANK},
};

// Sets LD_PRELOAD for the programs started while it lives.
class Preloaded {
public:
    explicit Preloaded(const char* library) {
        const char* old = std::getenv("LD_PRELOAD");
        had_old_ = old != nullptr;
        old_ = had_old_ ? old : "";
        setenv("LD_PRELOAD", library, 1);
    }
    ~Preloaded() {
        if (had_old_) {
            setenv("LD_PRELOAD", old_.c_str(), 1);
        } else {
            unsetenv("LD_PRELOAD");
        }
    }
    Preloaded(const Preloaded&) = delete;
    Preloaded& operator=(const Preloaded&) = delete;

private:
    bool had_old_;
    std::string old_;
};

TEST(ResidueDiagramFont, EveryFailureIsReportedInOneLineAndNoPageIsPresented) {
    ASSERT_GT(font_bytes().size(), 100000U);
    for (const FontFailure& failure : FONT_FAILURES) {
        SCOPED_TRACE(failure.name);
        TemporaryFolder folder("residue-diagram");
        failure.prepare(folder.path());
        CaptureRun run{};
        if (failure.preload != nullptr) {
            const Preloaded preloaded(failure.preload);
            run = run_captured(PROGRAM_PATH, {"key"}, folder.path().string());
        } else {
            run = run_captured(PROGRAM_PATH, {"key"}, folder.path().string());
        }
        EXPECT_EQ(run.exit_status, 1) << run.err;
        EXPECT_EQ(run.events, std::vector<std::string>{});
        EXPECT_TRUE(run.pages.empty());
        EXPECT_EQ(run.out, "");
        const std::string prefix = "residue_diagram: cannot open the font times.ttf: ";
        EXPECT_EQ(run.err.rfind(prefix, 0), 0U) << run.err;
        EXPECT_NE(run.err.find(failure.reason), std::string::npos) << run.err;
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

}  // namespace
