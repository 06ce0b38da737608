// The placeholders of the explorer's texts, filled as the web page fills them too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "explore/text.h"

namespace {

struct FormatCase {
    const char* text;
    std::string expected;
};

TEST(Format, FillsEachPlaceholderWithItsArgument) {
    const FormatCase cases[] = {
        {"x = {0} (mod {1})", "x = 9 (mod 12)"},
        {"{1} before {0}", "12 before 9"},
        {"{0}{0}{1}", "9912"},
        {"{0}", "9"},
        {"no placeholder", "no placeholder"},
        {"", ""},
        // Placeholders with no argument, and braces that are no placeholder, stay as written.
        {"{2} and {9}", "{2} and {9}"},
        {"{", "{"},
        {"}{", "}{"},
        {"{0", "{0"},
        {"{{0}}", "{9}"},
        {"{x} {} {-1} { 0}", "{x} {} {-1} { 0}"},
        {"{00}", "9"},
        {"{0001}", "12"},
        {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(explore::format(c.text, {9, "12"}), c.expected);
    }
}

TEST(Format, WritesWholeNumbersOfEveryWidthInDecimal) {
    EXPECT_EQ(explore::format("{0} {1} {2} {3}",
                              {std::int64_t{2147483648}, -7, std::size_t{27}, std::string("ok")}),
              "2147483648 -7 27 ok");
}

TEST(Format, PutsArgumentsInAsTheyAreWithoutReadingTheirBraces) {
    EXPECT_EQ(explore::format("{0}:{1}", {"{1}", "b"}), "{1}:b");
}

// With no catalog in use, every text is the English one it is given.
TEST(Translation, IsTheEnglishTextBeforeAnyCatalogIsUsed) {
    EXPECT_EQ(explore::tr("give a program and its numbers"), "give a program and its numbers");
    EXPECT_EQ(explore::own_numbers_line("4 3"), "  Its own numbers: 4 3\n");
}

}  // namespace
