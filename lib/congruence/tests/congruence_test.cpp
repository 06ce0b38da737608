#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>

#include "congruence/congruence.h"
#include "congruence/sieve.h"

namespace {

struct InverseCase {
    int a;
    int m;
    int expected;
};

// The inverses the console programs rely on, the degenerate moduli and the non-coprime pairs.
constexpr InverseCase INVERSE_CASES[] = {
    {50, 71, 27},  {26, 73, 59},  {34, 79, 7}, {18, 83, 60}, {11025, 4, 1}, {4900, 9, 7},
    {1764, 25, 9}, {900, 49, 30}, {1, 3, 1},   {2, 5, 3},    {6, 7, 6},     {4, 11, 3},
    {1, 13, 1},    {14, 17, 11},  {17, 19, 9}, {19, 23, 17}, {4, 6, 5},     {2, 4, 1},
    {12345, 1, 0}, {-7, 1, 0},    {0, 9, 0},   {27, 9, 0},   {-1, 3, 2},    {-26, 73, 14},
};

TEST(ModInverse, TableOfKnownInverses) {
    for (const auto& c : INVERSE_CASES) {
        SCOPED_TRACE("a = " + std::to_string(c.a) + ", m = " + std::to_string(c.m));
        EXPECT_EQ(mod_inverse_quiet(c.a, c.m), c.expected);
        testing::internal::CaptureStdout();
        EXPECT_EQ(mod_inverse(c.a, c.m), c.expected);
        testing::internal::GetCapturedStdout();
    }
}

// x lies in 0..m-1 and x*a = gcd(a, m) (mod m), whatever the sign or size of a.
TEST(ModInverse, CoefficientPropertyOverARange) {
    for (int m = 1; m <= 60; ++m) {
        for (int a = -50; a <= 200; ++a) {
            const int x = mod_inverse_quiet(a, m);
            ASSERT_GE(x, 0) << a << " mod " << m;
            ASSERT_LT(x, m) << a << " mod " << m;
            const long long g = std::gcd(a, m);
            const long long product = static_cast<long long>(x) * a;
            ASSERT_EQ(((product - g) % m + m) % m, 0) << a << " mod " << m << " gave " << x;
        }
    }
}

TEST(ModInverse, ReportLineIsExact) {
    testing::internal::CaptureStdout();
    const int x = mod_inverse(11025, 4);
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(line, "\n   L'inverse de 11025 modulo 4 est 1 ");
}

TEST(ModInverse, QuietVariantPrintsNothing) {
    testing::internal::CaptureStdout();
    mod_inverse_quiet(50, 71);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Factorial, IntegerWithWrapAround) {
    struct Case {
        int n;
        int expected;
    };
    // 13! = 6227020800 leaves 6227020800 - 2^32 = 1932053504; 20! mod 2^32 = 2192834560, which
    // as a signed int is -2102132736.
    constexpr Case CASES[] = {{-5, 1},         {0, 1},           {1, 1},           {11, 39916800},
                              {12, 479001600}, {13, 1932053504}, {20, -2102132736}};
    for (const auto& c : CASES) {
        EXPECT_EQ(factorial_int(c.n), c.expected) << "n = " << c.n;
    }
}

TEST(Factorial, LongDoubleIsExactUpTo25) {
    EXPECT_EQ(factorial_real(-3), 1.0L);
    EXPECT_EQ(factorial_real(0), 1.0L);
    EXPECT_EQ(factorial_real(1), 1.0L);
    EXPECT_EQ(factorial_real(8), 40320.0L);
    // 25! = 2^22 * 3698160658676859375, which fits a 64-bit mantissa exactly.
    EXPECT_EQ(factorial_real(25), 15511210043330985984000000.0L);
}

bool is_prime_by_trial_division(int k) {
    if (k < 2) {
        return false;
    }
    for (int d = 2; d * d <= k; ++d) {
        if (k % d == 0) {
            return false;
        }
    }
    return true;
}

// Entry k holds k exactly when trial division finds no divisor of k, and nothing past the limit
// is written. The limits are the two the programs use and those where the sieve is easiest to
// get wrong by one: primes, whose last entry must stay, and squares of primes with their
// neighbours, where the last crossing out (p*p <= limit) is due or just not.
TEST(Sieve, KeepsExactlyThePrimesUpToTheLimitAndWritesNothingPastIt) {
    constexpr int LIMITS[] = {100, 200, 5,  7,  23, 97, 113, 199, 4,   8,   9,   10,
                              24,  25,  26, 48, 49, 50, 120, 121, 122, 168, 169, 170};
    constexpr int UNTOUCHED = -1;
    constexpr int TABLE_SIZE = 210;
    for (const int limit : LIMITS) {
        int table[TABLE_SIZE];
        for (int& entry : table) {
            entry = UNTOUCHED;
        }
        fill_sieve(table, limit);
        for (int k = 0; k <= limit; ++k) {
            ASSERT_EQ(table[k], is_prime_by_trial_division(k) ? k : 0)
                << "k = " << k << ", limit = " << limit;
        }
        for (int k = limit + 1; k < TABLE_SIZE; ++k) {
            ASSERT_EQ(table[k], UNTOUCHED) << "k = " << k << ", limit = " << limit;
        }
    }
}

}  // namespace
