// The explorer's texts for people, in the language the environment asks for. English is the
// source language: each text is written in English where it is used, marked with tr() (or
// mark_tr() where it only sits in a table), and the build's catalogs (po/<language>.po) give its
// translations, which nt-explore reads through gettext and the web page from the same catalogs
// turned into JSON. Numbers go into a text through placeholders {0}, {1}, ... that format()
// fills, a form that C++ and JavaScript fill alike, so that one text serves both.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace explore {

// The translation of an English text into the language of the messages, as set by
// use_translations(); the text itself where there is none, or before use_translations().
std::string tr(const char* english);

// Marks an English text for the catalogs without translating it: for a text kept in a table and
// passed through tr() where it is shown.
constexpr const char* mark_tr(const char* english) {
    return english;
}

// One value for a placeholder: a text or a whole number, in decimal.
struct FormatArgument {
    FormatArgument(std::string value) : text(std::move(value)) {}
    FormatArgument(const char* value) : text(value) {}
    FormatArgument(int value) : text(std::to_string(value)) {}
    FormatArgument(long value) : text(std::to_string(value)) {}
    FormatArgument(long long value) : text(std::to_string(value)) {}
    FormatArgument(unsigned long value) : text(std::to_string(value)) {}

    std::string text;
};

// text with each placeholder {i} (i in decimal digits) replaced by the i-th argument, from 0, as
// often as it occurs. A brace not followed by digits and a closing brace, or whose number has no
// argument, stays as it is; an argument is put in as it is, its own braces unread.
std::string format(const std::string& text, std::initializer_list<FormatArgument> arguments);

// The last line of an entry's help: "  Its own numbers: NUMBERS" and a line break.
std::string own_numbers_line(const char* numbers);

// Makes tr() follow the environment's choice of language for messages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as gettext reads them), with the catalogs under locale_dir
// (<locale_dir>/<language>/LC_MESSAGES/<domain>.mo), written in UTF-8 whatever the locale's
// character set. Only the messages follow the locale: numbers are written as in the C locale, so
// that what the programs print and the JSON data stay as they are in every language.
void use_translations(const std::string& locale_dir);

}  // namespace explore
