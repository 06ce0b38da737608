// Reading a whole file in the tests: logs, outputs a child wrote, fonts to damage.
#pragma once

#include <filesystem>
#include <string>

// The bytes of the file at path, as they are; "" when it cannot be read.
std::string file_text(const std::filesystem::path& path);
