// Reading the numbers of the command line's words, as every explorer entry reads them.
#pragma once

#include <string>
#include <vector>

namespace explore {

// A whole decimal number written with digits alone, within 0..limit; false otherwise. Leading
// zeros are taken as written ("007" is 7), however many there are; a sign is refused.
bool read_number(const std::string& text, int limit, int& value);

// The parts of text between separators, empty parts included ("1,,2" gives "1", "", "2").
std::vector<std::string> split(const std::string& text, char separator);

// Whether p is a prime.
bool is_prime(int p);

// text as a message shows it: in single quotes (in the language of the messages, its quotes),
// with characters other than printable ASCII as '?', cut after 20 characters with "..." where
// longer.
std::string quoted(const std::string& text);

}  // namespace explore
