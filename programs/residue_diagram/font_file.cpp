#include "residue_diagram/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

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
    // At most one byte more than the limit is read, whatever the file does meanwhile.
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    ssize_t got = 0;
    while (bytes.size() <= MAX_FONT_SIZE && (got = read(fd, block, sizeof block)) > 0) {
        bytes.insert(bytes.end(), block, block + static_cast<std::size_t>(got));
    }
    const int read_error = errno;
    close(fd);
    if (got < 0) {
        return std::strerror(read_error);
    }
    if (bytes.size() > MAX_FONT_SIZE) {
        return "it grew past the " + std::to_string(MAX_FONT_SIZE) + " bytes a font may have";
    }

    return font_bytes_problem(bytes.data(), bytes.size());
}

std::string font_bytes_problem(const unsigned char* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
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

}  // namespace residue_diagram
