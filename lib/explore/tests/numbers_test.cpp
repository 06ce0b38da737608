/*
 * Checks number reading, splitting, the prime test and quoting at their edges: empty text, limits
 * met and passed by one, and the largest int.
 */
#include "explore/numbers.h"

#include <gtest/gtest.h>

#include <climits>

using namespace explore;

TEST(ReadNumber, TakesDigitsAloneWithinTheLimit) {
    struct Case {
        const char* text;
        int limit;
        bool good;
        int value;
    };
    // Both sides of each limit are tried, and zeros longer than any int has digits, which must
    // still give 5.
    const Case cases[] = {
        {"0", 10, true, 0},
        {"10", 10, true, 10},
        {"11", 10, false, 0},
        {"007", 10, true, 7},
        {"0000000000000000000000005", 10, true, 5},
        {"2147483647", INT_MAX, true, INT_MAX},
        {"2147483648", INT_MAX, false, 0},
        {"99999999999999999999999", INT_MAX, false, 0},
        {"", 10, false, 0},
        {"-0", 10, false, 0},
        {"+1", 10, false, 0},
        {"1 ", 10, false, 0},
        {"1e3", 10000, false, 0},
        {"0x1", 10, false, 0},
    };
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(read_number(c.text, c.limit, value), c.good) << c.text;
        // After a refusal only the return value is checked.
        if (c.good) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Split, KeepsEmptyParts) {
    EXPECT_EQ(split("1,,2", ','), (std::vector<std::string>{"1", "", "2"}));
    // Empty text gives one empty part, not an empty list.
    EXPECT_EQ(split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(split("3:5", ':'), (std::vector<std::string>{"3", "5"}));
}

TEST(IsPrime, AgainstTheSmallPrimesAndTheLargestInt) {
    const bool expected[] = {false, false, true, true,  false, true,  false, true,  false,
                             false, false, true, false, true,  false, false, false, true};
    for (int p = 0; p < 18; ++p) {
        EXPECT_EQ(is_prime(p), expected[p]) << p;
    }
    EXPECT_TRUE(is_prime(10007));
    EXPECT_FALSE(is_prime(10007 * 3));
    // The last divisor tried is 46340, since 46341 squared already passes INT_MAX.
    EXPECT_TRUE(is_prime(INT_MAX));
    EXPECT_FALSE(is_prime(-7));
}

TEST(Quoted, ShowsPrintableTextCutShort) {
    EXPECT_EQ(quoted("1:4"), "'1:4'");
    EXPECT_EQ(quoted("a\tb"), "'a?b'");
    // Of 21 characters the first 20 are kept, and the dots replace the last.
    EXPECT_EQ(quoted("123456789012345678901"), "'12345678901234567890...'");
}
