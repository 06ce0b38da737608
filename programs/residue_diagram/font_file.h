// A look at the font file before it is handed to SDL_ttf, which opens some broken files
// without complaint (a TrueType file cut short in its glyph table opens, then renders blank).
#pragma once

#include <cstddef>
#include <string>

namespace residue_diagram {

// Why the file at path cannot serve as a font, or "" when nothing is found against it: the
// system's reason when it cannot be found or read, a folder or anything else that is not a
// regular file once symbolic links are followed (a FIFO is never waited on), a file of more than
// 64 MiB, an empty file, a TrueType or OpenType file cut short, whose table directory or one of
// whose tables runs past its end, or one with a damaged table that drawing text reads: one whose
// bytes do not add up to the checksum its directory record gives (head's checkSumAdjustment left
// out of head's sum). A file of any other kind is left for SDL_ttf to judge.
std::string font_file_problem(const char* path);

// What font_file_problem finds against the content of a file: "the file is empty", a TrueType
// or OpenType file cut short or with a damaged table, or "".
std::string font_bytes_problem(const unsigned char* data, std::size_t size);

// The part of font_bytes_problem that SDL_ttf needs to read the file safely: "the file is empty",
// a TrueType or OpenType file cut short, or "".
std::string font_extent_problem(const unsigned char* data, std::size_t size);

}  // namespace residue_diagram
