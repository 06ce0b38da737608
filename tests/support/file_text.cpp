/*
 * Copies the stream's whole buffer, opened in binary so no byte is translated.
 */
#include "file_text.h"

#include <fstream>
#include <sstream>

std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
