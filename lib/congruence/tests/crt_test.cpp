// The reconstruction steps against the worked values of the console programs and against the
// remainder operator over a range.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <vector>

#include "congruence/congruence.h"
#include "congruence/crt.h"

namespace {

// The value in 0..m-1 congruent to value, by the remainder operator.
int floor_remainder(int value, int m) {
    return ((value % m) + m) % m;
}

TEST(Reduce, IntoTheRangeAndCongruentOverARange) {
    for (int m = 1; m <= 30; ++m) {
        for (int value = -100; value <= 300; ++value) {
            const int expected = floor_remainder(value, m);
            ASSERT_EQ(reduce_int(value, m), expected) << value << " mod " << m;
            // The one-way steps leave a negative value alone.
            ASSERT_EQ(reduce_down_int(value, m), value < 0 ? value : expected)
                << value << " mod " << m;
            ASSERT_EQ(reduce_real(value, m), static_cast<long double>(expected))
                << value << " mod " << m;
            ASSERT_EQ(reduce_down_real(value, m),
                      static_cast<long double>(value < 0 ? value : expected))
                << value << " mod " << m;
        }
    }
}

TEST(Reduce, WorkedStepsOfTheIntegerPrograms) {
    struct Case {
        int value;
        int m;
        int expected;
    };
    // The solver's last sum, 39053 + 19800, and the factorial's largest product, which loses
    // one N = 111546435; values at the ends of the int range need no wrap-around.
    constexpr Case CASES[] = {
        {58853, 44100, 14753},     {211351140, 111546435, 99804705},
        {111546435, 111546435, 0}, {111546434, 111546435, 111546434},
        {INT_MAX, INT_MAX, 0},     {INT_MAX - 1, INT_MAX, INT_MAX - 1},
        {INT_MIN + 1, INT_MAX, 0}, {INT_MIN, INT_MAX, INT_MAX - 1},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(reduce_int(c.value, c.m), c.expected) << c.value << " mod " << c.m;
    }
}

TEST(Reduce, WorkedStepsOfTheLongDoubleProgram) {
    // N = 71*73*79*83; the products h*residue lose 23, 19, 2 and 46 times N, and each running
    // sum loses one N.
    constexpr long double N = 33984931.0L;
    struct Case {
        long double value;
        long double expected;
    };
    constexpr Case CASES[] = {
        {814202361.0L, 32548948.0L},
        {659214552.0L, 13500863.0L},
        {90339690.0L, 22369828.0L},
        {1596882300.0L, 33575474.0L},
        {32548948.0L + 13500863.0L, 12064880.0L},
        {12064880.0L + 22369828.0L, 449777.0L},
        {449777.0L + 33575474.0L, 40320.0L},
        {12923847.0L, 12923847.0L},
        {-1.0L, N - 1.0L},
        {-N, 0.0L},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(reduce_real(c.value, N), c.expected) << static_cast<double>(c.value);
    }
    // Fractions are reduced too, exactly.
    EXPECT_EQ(reduce_real(7.5L, 5.0L), 2.5L);
    EXPECT_EQ(reduce_real(-0.25L, 5.0L), 4.75L);
    EXPECT_EQ(reduce_down_real(-0.25L, 5.0L), -0.25L);
}

TEST(ProductOfOthers, EachProgramsModuliLeavingOutEachInTurn) {
    struct Case {
        std::vector<int> moduli;
        int first;
        std::vector<int> expected;  // for skipped = first, first + 1, ...
    };
    const Case CASES[] = {
        // Indexed from 1, entry 0 unused, as the solver keeps them.
        {{0, 4, 9, 25, 49}, 1, {11025, 4900, 1764, 900}},
        {{3, 5, 7, 11, 13, 17, 19, 23},
         0,
         {37182145, 22309287, 15935205, 10140585, 8580495, 6561555, 5870865, 4849845}},
        {{71, 73, 79, 83}, 0, {478661, 465547, 430189, 409457}},
    };
    for (const auto& c : CASES) {
        const int last = static_cast<int>(c.moduli.size()) - 1;
        for (int skipped = c.first; skipped <= last; ++skipped) {
            EXPECT_EQ(product_of_others(c.moduli.data(), c.first, last, skipped),
                      c.expected[static_cast<std::size_t>(skipped - c.first)])
                << "first modulus " << c.moduli[static_cast<std::size_t>(c.first)] << ", skipped "
                << skipped;
        }
    }
}

TEST(ProductOfOthers, WholeProductWhenTheSkippedIndexIsOutsideAndWrapsAround) {
    const int moduli[] = {4, 9, 25, 49};
    EXPECT_EQ(product_of_others(moduli, 0, 3, -1), 44100);
    EXPECT_EQ(product_of_others(moduli, 1, 2, 0), 225);
    // 2^16 * 2^16 = 2^32 wraps to 0; 46341^2 = 2147488281 wraps to 2147488281 - 2^32.
    const int wrapping[] = {65536, 65536, 46341, 46341};
    EXPECT_EQ(product_of_others(wrapping, 0, 1, 5), 0);
    EXPECT_EQ(product_of_others(wrapping, 2, 3, 0), -2147479015);
}

TEST(FactorialResidue, WorkedResiduesOfBothPrograms) {
    struct Case {
        int n;
        int m;
        int expected;
    };
    constexpr Case CASES[] = {
        {11, 3, 0},  {11, 5, 0},  {11, 7, 0},  {11, 11, 0}, {11, 13, 1}, {11, 17, 1},
        {11, 19, 4}, {11, 23, 1}, {8, 71, 63}, {8, 73, 24}, {8, 79, 30}, {8, 83, 65},
        {0, 7, 1},   {-3, 7, 1},  {0, 1, 1},   {5, 1, 0},
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(factorial_residue(c.n, c.m), c.expected) << c.n << "! mod " << c.m;
    }
}

// Up to 12!, which fits an int, the running product agrees with the remainder of the factorial.
TEST(FactorialResidue, AgreesWithTheRemainderOfTheFactorial) {
    for (int n = 1; n <= 12; ++n) {
        for (int m = 1; m <= 100; ++m) {
            ASSERT_EQ(factorial_residue(n, m), factorial_int(n) % m) << n << "! mod " << m;
        }
    }
}

}  // namespace
