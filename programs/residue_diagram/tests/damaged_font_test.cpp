// The real program run on fonts damaged at test time from the real one, a few bytes changed or
// cut in each: every one either ends with the font message and status 1 before any page is
// presented, or presents the very page the undamaged font gives.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "page_capture.h"
#include "page_compare.h"
#include "temporary_folder.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t read_big_endian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value =
            (value << 8U) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

void write_big_endian(std::string& bytes, std::size_t at, int count, std::uint32_t value) {
    for (int i = count - 1; i >= 0; --i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value & 0xFFU);
        value >>= 8U;
    }
}

// The byte at which the directory record of the table tag starts; throws if there is none.
std::size_t table_record(const std::string& font, const char* tag) {
    const std::size_t count = read_big_endian(font, 4, 2);
    for (std::size_t record = 12; record < 12 + 16 * count; record += 16) {
        if (font.compare(record, 4, tag) == 0) {
            return record;
        }
    }
    throw std::runtime_error(std::string("the font has no table ") + tag);
}

std::size_t table_offset(const std::string& font, const char* tag) {
    return read_big_endian(font, table_record(font, tag) + 8, 4);
}

// Where head keeps checkSumAdjustment, which head's checksum leaves out.
constexpr std::size_t HEAD_CHECKSUM_ADJUSTMENT = 8;

// The checksum of every table of the directory that lies inside the file set to the sum of its
// bytes as big-endian 32-bit words, the last padded with zeros, head's checkSumAdjustment counted
// as zero: a font changed inside its tables, with its checksums made to match again, which the
// look at the file passes and the label checks must judge.
std::string with_checksums_mended(std::string font) {
    const std::size_t count = read_big_endian(font, 4, 2);
    for (std::size_t record = 12; record < 12 + 16 * count; record += 16) {
        const std::size_t offset = read_big_endian(font, record + 8, 4);
        const std::size_t length = read_big_endian(font, record + 12, 4);
        if (offset + length > font.size()) {
            continue;
        }
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint32_t byte = static_cast<unsigned char>(font[offset + i]);
            const bool adjustment = font.compare(record, 4, "head") == 0 &&
                                    i >= HEAD_CHECKSUM_ADJUSTMENT &&
                                    i < HEAD_CHECKSUM_ADJUSTMENT + 4;
            sum += adjustment ? 0 : byte << (8U * (3 - i % 4));
        }
        write_big_endian(font, record + 4, 4, sum);
    }
    return font;
}

// The ascender and descender of the horizontal header, in font units.
constexpr std::size_t HHEA_ASCENDER = 4;
constexpr std::size_t HHEA_DESCENDER = 6;
constexpr std::size_t HHEA_METRIC_COUNT = 34;

std::string with_hhea(std::size_t field, int units) {
    std::string font = font_bytes();
    write_big_endian(font, table_offset(font, "hhea") + field, 2,
                     static_cast<std::uint16_t>(units));
    return with_checksums_mended(font);
}

// Every pair of the kerning table moved by units: the second glyph of a pair is drawn that much
// further left, and with enough of them left of where the label starts.
std::string with_kerning(int units) {
    std::string font = font_bytes();
    const std::size_t subtable = table_offset(font, "kern") + 4;
    const std::size_t pair_count = read_big_endian(font, subtable + 6, 2);
    const std::size_t pairs = subtable + 14;
    for (std::size_t i = 0; i < pair_count; ++i) {
        write_big_endian(font, pairs + 6 * i + 4, 2, static_cast<std::uint16_t>(units));
    }
    return with_checksums_mended(font);
}

std::string with_table_length_zero(const char* tag) {
    std::string font = font_bytes();
    write_big_endian(font, table_record(font, tag) + 12, 4, 0);
    return with_checksums_mended(font);
}

// Every glyph located at the start of the glyph table with no length: no outlines at all.
std::string with_loca_zeroed() {
    std::string font = font_bytes();
    const std::size_t record = table_record(font, "loca");
    const std::size_t offset = read_big_endian(font, record + 8, 4);
    const std::size_t length = read_big_endian(font, record + 12, 4);
    font.replace(offset, length, std::string(length, '\0'));
    return with_checksums_mended(font);
}

// The font as the one member of a collection: a 16-byte collection header before it, every
// table offset moved by as much. Cut to keep bytes when keep is not 0.
std::string as_collection(std::size_t keep) {
    std::string font = font_bytes();
    constexpr std::uint32_t HEADER = 16;
    const std::size_t count = read_big_endian(font, 4, 2);
    for (std::size_t record = 12; record < 12 + 16 * count; record += 16) {
        write_big_endian(font, record + 8, 4, read_big_endian(font, record + 8, 4) + HEADER);
    }
    std::string header("ttcf\x00\x01\x00\x00\x00\x00\x00\x01\x00\x00\x00\x10", HEADER);
    const std::string collection = header + font;
    return keep == 0 ? collection : collection.substr(0, keep);
}

// A 16-bit field of a table set to value.
std::string with_field(const char* tag, std::size_t field, std::uint16_t value) {
    std::string font = font_bytes();
    write_big_endian(font, table_offset(font, tag) + field, 2, value);
    return with_checksums_mended(font);
}

constexpr std::size_t HEAD_UNITS_PER_EM = 18;
constexpr std::size_t MAXP_GLYPH_COUNT = 4;
constexpr char BLANK = ' ';

// The offsets of the format-4 subtables of the character map, where the font maps its basic
// characters (a font may list one subtable under several encodings).
std::vector<std::size_t> format_4_subtables(const std::string& font) {
    const std::size_t cmap = table_offset(font, "cmap");
    const std::size_t count = read_big_endian(font, cmap + 2, 2);
    std::vector<std::size_t> subtables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t subtable = cmap + read_big_endian(font, cmap + 4 + 8 * i + 4, 4);
        if (read_big_endian(font, subtable, 2) == 4 &&
            std::find(subtables.begin(), subtables.end(), subtable) == subtables.end()) {
            subtables.push_back(subtable);
        }
    }
    if (subtables.empty()) {
        throw std::runtime_error("the font's character map has no format-4 subtable");
    }
    return subtables;
}

// Where the segment of a format-4 subtable that starts at character c keeps its start; throws if
// no segment starts there.
std::size_t segment_start_at(const std::string& font, std::size_t subtable, std::uint32_t c) {
    const std::size_t segments = read_big_endian(font, subtable + 6, 2) / 2;
    const std::size_t starts = subtable + 16 + 2 * segments;
    for (std::size_t i = 0; i < segments; ++i) {
        if (read_big_endian(font, starts + 2 * i, 2) == c) {
            return starts + 2 * i;
        }
    }
    throw std::runtime_error("no segment of the character map starts at " + std::to_string(c));
}

// The glyph index the character map gives c, for a segment that maps by its delta alone.
std::uint32_t glyph_of(const std::string& font, std::uint32_t c) {
    const std::size_t subtable = format_4_subtables(font).front();
    const std::size_t segments = read_big_endian(font, subtable + 6, 2) / 2;
    const std::size_t ends = subtable + 14;
    const std::size_t starts = ends + 2 + 2 * segments;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t range_offsets = deltas + 2 * segments;
    for (std::size_t i = 0; i < segments; ++i) {
        if (read_big_endian(font, ends + 2 * i, 2) >= c &&
            read_big_endian(font, starts + 2 * i, 2) <= c) {
            if (read_big_endian(font, range_offsets + 2 * i, 2) != 0) {
                throw std::runtime_error("the segment of " + std::to_string(c) +
                                         " maps through its glyph array");
            }
            return (c + read_big_endian(font, deltas + 2 * i, 2)) & 0xFFFFU;
        }
    }
    throw std::runtime_error("the character map has no segment for " + std::to_string(c));
}

// The blank left out of the character map: the segment that starts at it starts one later, so
// every other character keeps its glyph and the blank gets the missing glyph's box.
std::string with_blank_unmapped() {
    std::string font = font_bytes();
    for (const std::size_t subtable : format_4_subtables(font)) {
        write_big_endian(font, segment_start_at(font, subtable, BLANK), 2, BLANK + 1);
    }
    return with_checksums_mended(font);
}

// The advance of the glyph of c set to 65535 font units, about 640 pixels at 20 points. After a
// blank, which has no ink, everything after it moves right by as much: the title and the pairs run
// past the right edge of the page. After the closing parenthesis, the last character of each pair,
// only the surface grows: its ink stays where it was, and so does the page.
std::string with_wide_glyph(char c) {
    std::string font = font_bytes();
    const std::size_t glyph = glyph_of(font, static_cast<unsigned char>(c));
    if (glyph >= read_big_endian(font, table_offset(font, "hhea") + HHEA_METRIC_COUNT, 2)) {
        throw std::runtime_error(std::string("the glyph of ") + c + " has no advance of its own");
    }
    write_big_endian(font, table_offset(font, "hmtx") + 4 * glyph, 2, 0xFFFFU);
    return with_checksums_mended(font);
}

// A table whose offset plus length passes 2^32 by 0x1000: summed in 32 bits, its end would seem
// to be byte 4096, well inside the file.
constexpr std::uint32_t WRAPPING_OFFSET = 0xFFFFF000U;
constexpr std::uint32_t WRAPPING_LENGTH = 0x2000U;
std::string with_wrapping_table(const char* tag) {
    std::string font = font_bytes();
    const std::size_t record = table_record(font, tag);
    write_big_endian(font, record + 8, 4, WRAPPING_OFFSET);
    write_big_endian(font, record + 12, 4, WRAPPING_LENGTH);
    return font;
}

// One bit of the byte at table tag's offset + at flipped, its checksum left as it was: the damage a
// bad copy or a bad sector does.
std::string with_bit_flipped(const char* tag, std::size_t at, unsigned bit) {
    std::string font = font_bytes();
    const std::size_t where = table_offset(font, tag) + at;
    font.at(where) = static_cast<char>(static_cast<unsigned char>(font.at(where)) ^ (1U << bit));
    return font;
}

// The same in the table directory: a bit of the record of tag, at of its 16 bytes.
std::string with_record_bit_flipped(const char* tag, std::size_t at, unsigned bit) {
    std::string font = font_bytes();
    const std::size_t where = table_record(font, tag) + at;
    font.at(where) = static_cast<char>(static_cast<unsigned char>(font.at(where)) ^ (1U << bit));
    return font;
}

// Where the outline of glyph starts in the glyph table, from the glyph locations (short ones count
// words, as head's indexToLocFormat 0 says).
constexpr std::size_t HEAD_INDEX_TO_LOC_FORMAT = 50;
std::size_t glyph_start(const std::string& font, std::uint32_t glyph) {
    const std::size_t loca = table_offset(font, "loca");
    if (read_big_endian(font, table_offset(font, "head") + HEAD_INDEX_TO_LOC_FORMAT, 2) == 0) {
        return 2 * read_big_endian(font, loca + 2 * glyph, 2);
    }
    return read_big_endian(font, loca + 4 * glyph, 4);
}

// The tables tag and other where each other's directory records say: offsets and lengths swapped,
// the tags and checksums left in place.
std::string with_places_swapped(const char* tag, const char* other) {
    std::string font = font_bytes();
    const std::size_t a = table_record(font, tag) + 8;
    const std::size_t b = table_record(font, other) + 8;
    const std::string place = font.substr(a, 8);
    font.replace(a, 8, font.substr(b, 8));
    font.replace(b, 8, place);
    return font;
}

// The glyph of the digit c: its advance, and where its outline lies.
std::uint32_t digit_glyph(char c) {
    return glyph_of(font_bytes(), static_cast<unsigned char>(c));
}

// A table placed past the end of the file by its directory record, everything else intact.
std::string with_table_past_the_end(const char* tag) {
    std::string font = font_bytes();
    write_big_endian(font, table_record(font, tag) + 8, 4, static_cast<std::uint32_t>(font.size()));
    return font;
}

enum class Outcome : std::uint8_t { refused, same_page };

struct DamagedFont {
    const char* name;
    void (*prepare)(const fs::path& folder);
    Outcome outcome;
    const char* reason;  // part of the message when refused; "" for any
};

const DamagedFont DAMAGED_FONTS[] = {
    // Text heights of -12 and -21 pixels: SDL_ttf would ask for a surface of negative height.
    {"a negative ascent", [](const fs::path& f) { write_font(f, with_hhea(HHEA_ASCENDER, -1825)); },
     Outcome::refused, "text height is -"},
    {"a descent below the ascent",
     [](const fs::path& f) { write_font(f, with_hhea(HHEA_DESCENDER, 4000)); }, Outcome::refused,
     "text height is -"},
    // Two pixels above the baseline: the tops of the glyphs would be written above the surface.
    {"a small ascent", [](const fs::path& f) { write_font(f, with_hhea(HHEA_ASCENDER, 200)); },
     Outcome::refused, "outside"},
    {"kerning 20 pixels to the left", [](const fs::path& f) { write_font(f, with_kerning(-2048)); },
     Outcome::refused, ""},
    {"a glyph table of zero length",
     [](const fs::path& f) { write_font(f, with_table_length_zero("glyf")); }, Outcome::refused,
     ""},
    {"no glyph with an outline", [](const fs::path& f) { write_font(f, with_loca_zeroed()); },
     Outcome::refused, ""},
    {"a collection cut short",
     [](const fs::path& f) { write_font(f, as_collection(font_bytes().size() * 2 / 3)); },
     Outcome::refused, ""},
    {"a whole collection", [](const fs::path& f) { write_font(f, as_collection(0)); },
     Outcome::same_page, ""},
    {"a symbolic link to the font",
     [](const fs::path& f) { fs::create_symlink(font_path(), f / "times.ttf"); },
     Outcome::same_page, ""},
    {"a symbolic link to /dev/zero",
     [](const fs::path& f) { fs::create_symlink("/dev/zero", f / "times.ttf"); }, Outcome::refused,
     "not a regular file"},
    {"a FIFO",
     [](const fs::path& f) {
         if (mkfifo((f / "times.ttf").c_str(), 0600) != 0) {
             throw std::runtime_error("cannot make a FIFO");
         }
     },
     Outcome::refused, "not a regular file"},
    // Every character but the missing glyph's left out: each label would be a row of boxes.
    {"a single glyph",
     [](const fs::path& f) { write_font(f, with_field("maxp", MAXP_GLYPH_COUNT, 1)); },
     Outcome::refused, "no glyph for the blank of \" ISOMORPHISME\""},
    {"no glyph for the blank", [](const fs::path& f) { write_font(f, with_blank_unmapped()); },
     Outcome::refused,
     "no glyph for the blank of \" ISOMORPHISME\", which would be drawn as a box"},
    {"a blank 640 pixels wide", [](const fs::path& f) { write_font(f, with_wide_glyph(BLANK)); },
     Outcome::refused, "\" ISOMORPHISME\" at (20, 20) would not lie wholly on the page"},
    {"a closing parenthesis 640 pixels wide",
     [](const fs::path& f) { write_font(f, with_wide_glyph(')')); }, Outcome::same_page, ""},
    // Glyphs twice as large: each row's parentheses reach into the next row's.
    {"1024 units per em",
     [](const fs::path& f) { write_font(f, with_field("head", HEAD_UNITS_PER_EM, 1024)); },
     Outcome::refused, "would share the pixel"},
    // Glyphs 32 times as large: the title alone is far wider than the page.
    {"64 units per em",
     [](const fs::path& f) { write_font(f, with_field("head", HEAD_UNITS_PER_EM, 64)); },
     Outcome::refused, "would not lie wholly on the page"},
    // Damaged in what draws the labels, each drawn as a wrong page but for its checksum: named.
    {"a bit flipped in the offset of the metrics' directory record",
     [](const fs::path& f) { write_font(f, with_record_bit_flipped("hmtx", 11, 2)); },
     Outcome::refused, "its table 'hmtx' is damaged"},
    {"a bit flipped in the ascent",
     [](const fs::path& f) { write_font(f, with_bit_flipped("hhea", HHEA_ASCENDER + 1, 6)); },
     Outcome::refused, "its table 'hhea' is damaged"},
    // The advance of '1' 4096 units, 40 pixels, longer: the 0 of "10" far right of its 1.
    {"a bit flipped in the advance of '1'",
     [](const fs::path& f) { write_font(f, with_bit_flipped("hmtx", 4 * digit_glyph('1'), 4)); },
     Outcome::refused, "its table 'hmtx' is damaged"},
    {"a bit flipped in the outline of '3'",
     [](const fs::path& f) {
         const std::string font = font_bytes();
         write_font(f, with_bit_flipped("glyf", glyph_start(font, digit_glyph('3') + 1) - 5, 5));
     },
     Outcome::refused, "its table 'glyf' is damaged"},
    // Where the outline of '4' starts, 32 KiB later: '3' and '4' drawn as other outlines.
    {"a bit flipped in the location of '4'",
     [](const fs::path& f) { write_font(f, with_bit_flipped("loca", 2 * digit_glyph('4'), 6)); },
     Outcome::refused, "its table 'loca' is damaged"},
    // The hinting values read as kerning pairs and the other way round; the first named.
    {"the places of the hinting values and the kerning swapped",
     [](const fs::path& f) { write_font(f, with_places_swapped("cvt ", "kern")); },
     Outcome::refused, "its table 'cvt ' is damaged"},
    {"a table placed past the end of the file",
     [](const fs::path& f) { write_font(f, with_table_past_the_end("loca")); }, Outcome::refused,
     "its table 'loca' ends at byte"},
    // Tables that drawing a label never reads: damaged, and the page is the same.
    {"a bit flipped in the positioning table",
     [](const fs::path& f) { write_font(f, with_bit_flipped("GPOS", 100, 2)); }, Outcome::same_page,
     ""},
    {"a bit flipped in the names",
     [](const fs::path& f) { write_font(f, with_bit_flipped("name", 300, 1)); }, Outcome::same_page,
     ""},
    {"a table ending past 2^32",
     [](const fs::path& f) { write_font(f, with_wrapping_table("glyf")); }, Outcome::refused,
     "its table 'glyf' ends at byte 4294971392"},
    {"a sparse file of 65 MiB",
     [](const fs::path& f) {
         write_font(f, font_bytes());
         fs::resize_file(f / "times.ttf", std::uintmax_t{65} << 20U);
     },
     Outcome::refused, "more than"},
};

TEST(ResidueDiagramDamagedFont, IsRefusedBeforeAnyPageOrGivesTheSamePage) {
    const CaptureRun reference =
        run_captured(diagram_program().binary, {"key"}, diagram_program().run_dir);
    ASSERT_EQ(reference.status.text(), "exit code 0") << reference.err;
    ASSERT_EQ(reference.pages.size(), 1U);
    for (const DamagedFont& damaged : DAMAGED_FONTS) {
        SCOPED_TRACE(damaged.name);
        const TemporaryFolder folder("residue-diagram-damaged");
        damaged.prepare(folder.path());
        const CaptureRun run =
            run_captured(diagram_program().binary, {"key"}, folder.path().string());
        EXPECT_EQ(run.out, "");
        if (damaged.outcome == Outcome::same_page) {
            EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
            EXPECT_EQ(run.err, "");
            ASSERT_EQ(run.pages.size(), 1U);
            EXPECT_TRUE(same_page(run.pages.front(), reference.pages.front(), "page"));
            continue;
        }
        expect_font_refused(run, damaged.reason);
    }
}

}  // namespace
