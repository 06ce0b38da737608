// PNG files through libpng's simplified interface, which reports errors by return value instead
// of the longjmp of the classic one (a longjmp must not cross C++ frames).
#include "page_capture.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

Page read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw std::runtime_error("cannot read " + path + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGB;
    // Zeroed, because libpng lays any alpha over what the buffer already holds.
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot decode " + path + ": " + image.message);
    }
    Page page;
    page.width = static_cast<int>(image.width);
    page.height = static_cast<int>(image.height);
    page.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < page.rgb.size(); ++i) {
        page.rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
                      static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
    }
    return page;
}

void write_png(const std::string& path, const Page& page) {
    if (page.width <= 0 || page.height <= 0 ||
        page.rgb.size() !=
            static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height)) {
        throw std::runtime_error("cannot write " + path +
                                 ": the page has no pixels or the wrong number");
    }
    std::vector<png_byte> bytes;
    bytes.reserve(3 * page.rgb.size());
    for (const std::uint32_t colour : page.rgb) {
        bytes.push_back(static_cast<png_byte>(colour >> 16));
        bytes.push_back(static_cast<png_byte>(colour >> 8));
        bytes.push_back(static_cast<png_byte>(colour));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(page.width);
    image.height = static_cast<png_uint_32>(page.height);
    image.format = PNG_FORMAT_RGB;
    // libpng says only "Write Error" when the file system refuses the bytes (a full disk, say);
    // the system's reason is in errno then.
    errno = 0;
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        const int system_error = errno;
        throw std::runtime_error("cannot write " + path + ": " +
                                 (system_error != 0 ? std::strerror(system_error) : image.message));
    }
}
