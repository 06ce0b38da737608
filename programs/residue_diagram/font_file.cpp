#include "residue_diagram/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

namespace residue_diagram {

namespace {

// The first four bytes of a single TrueType or OpenType font (a collection is left to SDL_ttf).
constexpr std::uint32_t SFNT_TRUETYPE = 0x00010000U;
constexpr std::uint32_t SFNT_APPLE_TRUETYPE = 0x74727565U;  // "true"
constexpr std::uint32_t SFNT_OPENTYPE = 0x4F54544FU;        // "OTTO"

// Far more than any font of a few scripts needs; a larger file is not read into memory.
constexpr std::size_t MAX_FONT_SIZE = std::size_t{64} << 20U;

constexpr std::size_t OFFSET_TABLE_SIZE = 12;
constexpr std::size_t TABLE_RECORD_SIZE = 16;

// The tables FreeType reads to lay out and draw a line of text: the character map, the glyph
// outlines and where each starts (TrueType's or CFF's), the header with the units per em, the
// horizontal header and metrics with the ascent, descent and advances, the glyph count, the
// hinting programs and values, the kerning pairs, OS/2 (the ascent and descent when the horizontal
// header has none), post (a fixed pitch, which sets whether the device metrics apply), the device
// metrics, and the embedded bitmaps drawn instead of outlines at their sizes. The others (the
// names, the OpenType layout tables, which SDL_ttf never applies, and so on) do not change a label.
constexpr const char* DRAWN_TABLES[] = {
    "cmap", "glyf", "loca", "CFF ", "CFF2", "head", "hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep",
    "kern", "OS/2", "post", "hdmx", "EBLC", "EBDT", "CBLC", "CBDT", "bloc", "bdat", "sbix"};

// Where head keeps checkSumAdjustment, which makes the whole file sum to a constant and is left
// out of head's own checksum.
constexpr std::size_t HEAD_CHECKSUM_ADJUSTMENT = 8;

// The bytes of a file as read, for reading values out of them.
struct Bytes {
    const unsigned char* data;
    std::size_t size;
};

// The big-endian unsigned value of the count bytes at offset.
std::uint32_t big_endian(Bytes bytes, std::size_t offset, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8U) | bytes.data[offset + i];
    }
    return value;
}

std::string table_tag(Bytes bytes, std::size_t offset) {
    std::string tag;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char c = bytes.data[offset + i];
        tag += (c >= ' ' && c <= '~') ? static_cast<char>(c) : '?';
    }
    return tag;
}

bool is_drawn(Bytes bytes, std::size_t record) {
    return std::any_of(std::begin(DRAWN_TABLES), std::end(DRAWN_TABLES), [&](const char* tag) {
        return std::memcmp(bytes.data + record, tag, 4) == 0;
    });
}

// The sum, modulo 2^32, of a table's bytes read as big-endian 32-bit words, its last word padded
// with zero bytes. Each byte's place in its word is summed apart; on a little-endian machine the
// even and the odd places of eight bytes at a time, in 16-bit lanes that cannot overflow in 256
// rounds.
std::uint32_t table_sum(const unsigned char* table, std::size_t length) {
    constexpr std::uint64_t EVEN_BYTES = 0x00FF00FF00FF00FFU;
    constexpr std::size_t ROUNDS = 256;
    std::uint64_t place_sums[4] = {};  // of the bytes at 4i, 4i + 1, 4i + 2 and 4i + 3
    std::size_t at = 0;
    while (std::endian::native == std::endian::little && length - at >= 8) {
        const std::size_t rounds = std::min(ROUNDS, (length - at) / 8);
        std::uint64_t even = 0;  // lanes of bytes 0, 2, 4, 6 of each eight
        std::uint64_t odd = 0;   // lanes of bytes 1, 3, 5, 7
        for (std::size_t round = 0; round < rounds; ++round) {
            std::uint64_t word = 0;
            std::memcpy(&word, table + at + 8 * round, sizeof word);
            even += word & EVEN_BYTES;
            odd += (word >> 8U) & EVEN_BYTES;
        }
        at += 8 * rounds;
        const auto lane = [](std::uint64_t lanes, unsigned index) {
            return (lanes >> (16U * index)) & 0xFFFFU;
        };
        place_sums[0] += lane(even, 0) + lane(even, 2);
        place_sums[2] += lane(even, 1) + lane(even, 3);
        place_sums[1] += lane(odd, 0) + lane(odd, 2);
        place_sums[3] += lane(odd, 1) + lane(odd, 3);
    }
    for (; at < length; ++at) {
        place_sums[at % 4] += table[at];
    }
    return static_cast<std::uint32_t>((place_sums[0] << 24U) + (place_sums[1] << 16U) +
                                      (place_sums[2] << 8U) + place_sums[3]);
}

std::string cut_short(const std::string& what, std::uint64_t end, std::size_t size) {
    return "the file is cut short: " + what + " ends at byte " + std::to_string(end) +
           " but the file has " + std::to_string(size) + " bytes";
}

// Why the bytes of an sfnt font do not hold all of its table directory and tables, or "".
std::string sfnt_extent_problem(Bytes bytes) {
    if (bytes.size < OFFSET_TABLE_SIZE) {
        return cut_short("its header", OFFSET_TABLE_SIZE, bytes.size);
    }
    const std::size_t table_count = big_endian(bytes, 4, 2);
    const std::size_t directory_end = OFFSET_TABLE_SIZE + TABLE_RECORD_SIZE * table_count;
    if (bytes.size < directory_end) {
        return cut_short("its table directory", directory_end, bytes.size);
    }
    for (std::size_t record = OFFSET_TABLE_SIZE; record < directory_end;
         record += TABLE_RECORD_SIZE) {
        const std::uint64_t table_end =
            std::uint64_t{big_endian(bytes, record + 8, 4)} + big_endian(bytes, record + 12, 4);
        if (table_end > bytes.size) {
            return cut_short("its table '" + table_tag(bytes, record) + "'", table_end, bytes.size);
        }
    }
    return "";
}

// Why a table that drawing text reads, in the bytes of an sfnt font that hold all of its
// tables, does not sum to the checksum its directory record gives, or "". Every font a foundry
// ships passes; a damaged one may still open and draw, with wrong glyphs in wrong places.
std::string sfnt_checksum_problem(Bytes bytes) {
    const std::size_t directory_end =
        OFFSET_TABLE_SIZE + TABLE_RECORD_SIZE * big_endian(bytes, 4, 2);
    for (std::size_t record = OFFSET_TABLE_SIZE; record < directory_end;
         record += TABLE_RECORD_SIZE) {
        if (!is_drawn(bytes, record)) {
            continue;
        }
        const std::size_t offset = big_endian(bytes, record + 8, 4);
        const std::size_t length = big_endian(bytes, record + 12, 4);
        std::uint32_t sum = table_sum(bytes.data + offset, length);
        if (std::memcmp(bytes.data + record, "head", 4) == 0 &&
            length >= HEAD_CHECKSUM_ADJUSTMENT + 4) {
            sum -= big_endian(bytes, offset + HEAD_CHECKSUM_ADJUSTMENT, 4);
        }
        if (sum != big_endian(bytes, record + 4, 4)) {
            return "its table '" + table_tag(bytes, record) +
                   "' is damaged: its bytes do not add up to the checksum the file gives for it";
        }
    }
    return "";
}

// Why a file of this kind and size is not read as a font, or "".
std::string file_kind_problem(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return "it is a folder, not a font file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a regular file";
    }
    if (static_cast<std::uint64_t>(status.st_size) > MAX_FONT_SIZE) {
        return "it has " + std::to_string(status.st_size) + " bytes, more than the " +
               std::to_string(MAX_FONT_SIZE) + " a font may have";
    }
    return "";
}

}  // namespace

std::string font_file_problem(const char* path) {
    // Opened without waiting, so that a FIFO cannot hold the program; what it is comes from the
    // descriptor itself, after any symbolic link has been followed.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    struct stat status = {};
    if (fstat(fd, &status) != 0) {
        const int stat_error = errno;
        close(fd);
        return std::strerror(stat_error);
    }
    std::string kind_problem = file_kind_problem(status);
    if (!kind_problem.empty()) {
        close(fd);
        return kind_problem;
    }
    // Read into one buffer of the size the file had, left uninitialised as the font is large, and
    // grown if the file grows meanwhile; at most one byte more than the limit is read, whatever the
    // file does. (new without a make_unique: the C++ library of Debian 12's emscripten has no
    // make_unique_for_overwrite.)
    std::size_t capacity = static_cast<std::size_t>(status.st_size) + 1;
    auto bytes = std::unique_ptr<unsigned char[]>(new unsigned char[capacity]);
    std::size_t filled = 0;
    ssize_t got = 0;
    while (filled <= MAX_FONT_SIZE) {
        if (filled == capacity) {
            const std::size_t larger = std::min(capacity * 2, MAX_FONT_SIZE + 1);
            auto grown = std::unique_ptr<unsigned char[]>(new unsigned char[larger]);
            std::memcpy(grown.get(), bytes.get(), filled);
            bytes = std::move(grown);
            capacity = larger;
        }
        got = read(fd, bytes.get() + filled, capacity - filled);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    const int read_error = errno;
    close(fd);
    if (got < 0) {
        return std::strerror(read_error);
    }
    if (filled > MAX_FONT_SIZE) {
        return "it grew past the " + std::to_string(MAX_FONT_SIZE) + " bytes a font may have";
    }

    return font_bytes_problem(bytes.get(), filled);
}

namespace {

// Whether the bytes start as a single TrueType or OpenType font.
bool is_sfnt(Bytes bytes) {
    if (bytes.size < 4) {
        return false;
    }
    const std::uint32_t version = big_endian(bytes, 0, 4);
    return version == SFNT_TRUETYPE || version == SFNT_APPLE_TRUETYPE || version == SFNT_OPENTYPE;
}

}  // namespace

std::string font_extent_problem(const unsigned char* data, std::size_t size) {
    const Bytes bytes{data, size};
    if (size == 0) {
        return "the file is empty";
    }
    return is_sfnt(bytes) ? sfnt_extent_problem(bytes) : "";
}

std::string font_bytes_problem(const unsigned char* data, std::size_t size) {
    if (std::string problem = font_extent_problem(data, size); !problem.empty()) {
        return problem;
    }
    const Bytes bytes{data, size};
    return is_sfnt(bytes) ? sfnt_checksum_problem(bytes) : "";
}

}  // namespace residue_diagram
