// A look at the font file before it is handed to SDL_ttf, which opens some broken files
// without complaint (a TrueType file cut short in its glyph table opens, then renders blank).
#pragma once

#include <cstddef>
#include <string>

namespace residue_diagram {

// Why the file at path cannot serve as a font, or "" when nothing is found against it: the
// system's reason when it cannot be found or read, a folder or anything else that is not a
// regular file once symbolic links are followed (a FIFO is never waited on), a file of more than
// 64 MiB, an empty file, or a TrueType or OpenType file cut short, whose table directory or one
// of whose tables runs past its end. A file of any other kind is left for SDL_ttf to judge.
std::string font_file_problem(const char* path);

// What font_file_problem finds against the content of a file: "the file is empty", a TrueType
// or OpenType file cut short, or "".
std::string font_bytes_problem(const unsigned char* data, std::size_t size);

}  // namespace residue_diagram
