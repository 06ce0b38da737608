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
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "font_fixture.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "worked_arrows.h"
#include "worked_diagram.h"

namespace fs = std::filesystem;

namespace {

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
        font_ = TTF_OpenFont(font_path().c_str(), 20);
        ASSERT_NE(font_, nullptr) << font_path() << ": " << TTF_GetError();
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
        Page page = filled_page();
        const auto ink = [&page](int x, int y) { set_pixel(page, x, y, BLACK); };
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

    // The parts a failing comparison names: each arrow's pixels and each label's box.
    static std::vector<PageRegion> parts() {
        std::vector<PageRegion> regions;
        for (std::size_t n = 0; n < std::size(DIAGRAM_ARROWS); ++n) {
            PixelSet pixels;
            for (const Point p : arrow_pixels(DIAGRAM_ARROWS[n])) {
                pixels.insert({p.x, p.y});
            }
            const auto on_arrow = [pixels](int x, int y) { return pixels.contains({x, y}); };
            regions.push_back({"the arrow of " + std::to_string(n), on_arrow});
        }
        for (const Label& label : worked_labels()) {
            const Rendering r = render(label.text);
            const Point at = label.at;
            regions.push_back({"the box of the label \"" + label.text + "\" at (" +
                                   std::to_string(at.x) + ", " + std::to_string(at.y) + ")",
                               [at, r](int x, int y) {
                                   return x >= at.x && x < at.x + r.width && y >= at.y &&
                                          y < at.y + r.height;
                               }});
        }
        return regions;
    }

    static TTF_Font* font_;
};

TTF_Font* ResidueDiagram::font_ = nullptr;

// A key, a close request, and a key already queued before anything is drawn all end the one wait
// after the one presentation of the same page, and the program with status 0.
TEST_F(ResidueDiagram, PresentsTheWholePageOnceAndEndsAfterOneWait) {
    const Page expected = expected_page();
    const std::vector<PageRegion> regions = parts();
    for (const std::string script : {"key", "quit", "queued"}) {
        SCOPED_TRACE("script " + script);
        const CaptureRun run =
            run_captured(diagram_program().binary, {script}, diagram_program().run_dir);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.events, (std::vector<std::string>{"present", "wait"}));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(run.pages.size(), 1U);
        EXPECT_TRUE(same_page(run.pages.front(), expected, script, regions));
    }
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
    // The check renders the title first, and names it with SDL_ttf's reason.
    {"SDL_ttf failing to render a label", [](const fs::path& f) { write_font(f, font_bytes()); },
     "SDL_ttf cannot render \" ISOMORPHISME\": no memory for the label (a failure made by the "
     "test)",
     RENDER_FAILS},
    {"SDL_ttf rendering a label blank", [](const fs::path& f) { write_font(f, font_bytes()); },
     "rendered blank", RENDER_BLANK},
    // The title, drawn first, is measured as high as the font and comes back a row higher.
    {"SDL_ttf rendering a label taller than measured",
     [](const fs::path& f) { write_font(f, font_bytes()); }, "\" ISOMORPHISME\" was rendered",
     RENDER_TALLER},
};

TEST(ResidueDiagramFont, EveryFailureIsReportedInOneLineAndNoPageIsPresented) {
    ASSERT_GT(font_bytes().size(), 100000U);
    for (const FontFailure& failure : FONT_FAILURES) {
        SCOPED_TRACE(failure.name);
        TemporaryFolder folder("residue-diagram");
        failure.prepare(folder.path());
        CaptureRequest request{
            diagram_program().binary, {"key"}, folder.path().string(), "", {}, "", {}};
        if (failure.preload != nullptr) {
            request.preload_first = {failure.preload};
        }
        const CaptureRun run = run_captured(request);
        expect_font_refused(run, failure.reason);
    }
}

}  // namespace
