#include "font_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// The first four bytes of a single TrueType or OpenType font (a collection is left to SDL_ttf).
constexpr std::uint32_t SFNT_TRUETYPE = 0x00010000U;
constexpr std::uint32_t SFNT_APPLE_TRUETYPE = 0x74727565U;  // "true"
constexpr std::uint32_t SFNT_OPENTYPE = 0x4F54544FU;        // "OTTO"

constexpr std::size_t OFFSET_TABLE_SIZE = 12;
constexpr std::size_t TABLE_RECORD_SIZE = 16;

// The big-endian unsigned value of the count bytes at offset.
std::uint32_t big_endian(const std::vector<unsigned char>& bytes, std::size_t offset,
                         std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8U) | bytes[offset + i];
    }
    return value;
}

std::string table_tag(const std::vector<unsigned char>& bytes, std::size_t offset) {
    std::string tag;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char c = bytes[offset + i];
        tag += (c >= ' ' && c <= '~') ? static_cast<char>(c) : '?';
    }
    return tag;
}

std::string cut_short(const std::string& what, std::uint64_t end, std::size_t size) {
    return "the file is cut short: " + what + " ends at byte " + std::to_string(end) +
           " but the file has " + std::to_string(size) + " bytes";
}

// Why the bytes of an sfnt font do not hold all of its table directory and tables, or "".
std::string sfnt_problem(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < OFFSET_TABLE_SIZE) {
        return cut_short("its header", OFFSET_TABLE_SIZE, bytes.size());
    }
    const std::size_t table_count = big_endian(bytes, 4, 2);
    const std::size_t directory_end = OFFSET_TABLE_SIZE + TABLE_RECORD_SIZE * table_count;
    if (bytes.size() < directory_end) {
        return cut_short("its table directory", directory_end, bytes.size());
    }
    for (std::size_t record = OFFSET_TABLE_SIZE; record < directory_end;
         record += TABLE_RECORD_SIZE) {
        const std::uint64_t table_end =
            std::uint64_t{big_endian(bytes, record + 8, 4)} + big_endian(bytes, record + 12, 4);
        if (table_end > bytes.size()) {
            return cut_short("its table '" + table_tag(bytes, record) + "'", table_end,
                             bytes.size());
        }
    }
    return "";
}

}  // namespace

std::string font_file_problem(const char* path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return error.message();
    }
    if (std::filesystem::is_directory(status)) {
        return "it is a folder, not a font file";
    }

    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    const bool read_failed = std::ferror(file) != 0;
    const int read_error = errno;
    std::fclose(file);
    if (read_failed) {
        return std::strerror(read_error);
    }

    if (bytes.empty()) {
        return "the file is empty";
    }
    if (bytes.size() >= 4) {
        const std::uint32_t version = big_endian(bytes, 0, 4);
        if (version == SFNT_TRUETYPE || version == SFNT_APPLE_TRUETYPE ||
            version == SFNT_OPENTYPE) {
            return sfnt_problem(bytes);
        }
    }
    return "";
}
