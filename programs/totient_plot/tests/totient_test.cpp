#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "totient_plot/totient.h"

using namespace totient_plot;

namespace {

using Pairs = std::vector<std::pair<int, int>>;  // (prime, exponent), in increasing order

struct TotientCase {
    int n;
    int phi;
    const char* printed;
    Pairs pairs;
};

const TotientCase TOTIENT_CASES[] = {
    {2, 1, "(2 1)", {{2, 1}}},
    {4, 2, "(2 2)", {{2, 2}}},
    {12, 4, "(2 2)(3 1)", {{2, 2}, {3, 1}}},
    {30, 8, "(2 1)(3 1)(5 1)", {{2, 1}, {3, 1}, {5, 1}}},
    {64, 32, "(2 6)", {{2, 6}}},
    {97, 96, "(97 1)", {{97, 1}}},
    {100, 40, "(2 2)(5 2)", {{2, 2}, {5, 2}}},
};

Pairs recorded_pairs() {
    Pairs pairs;
    for (int i = 0; i < factor_count; ++i) {
        pairs.emplace_back(factor_prime[i], factor_exponent[i]);
    }
    return pairs;
}

// Runs totient(n) and returns what it wrote to standard output.
std::string printed_by_totient(int n, int& phi) {
    testing::internal::CaptureStdout();
    phi = totient(n);
    return testing::internal::GetCapturedStdout();
}

bool is_prime(int p) {
    if (p < 2) {
        return false;
    }
    for (int d = 2; d * d <= p; ++d) {
        if (p % d == 0) {
            return false;
        }
    }
    return true;
}

TEST(Totient, WorkedTable) {
    for (const auto& c : TOTIENT_CASES) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        int phi = 0;
        EXPECT_EQ(printed_by_totient(c.n, phi), c.printed);
        EXPECT_EQ(phi, c.phi);
        EXPECT_EQ(recorded_pairs(), c.pairs);
    }
}

// n <= 1 has no prime factor: nothing is printed, the empty product 1 is returned, and the
// count is reset even after a call that recorded three factors.
TEST(Totient, NoPrimeFactorBelowTwo) {
    for (const int n : {1, 0, -7, INT_MIN}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        factorize(30);
        int phi = 0;
        EXPECT_EQ(printed_by_totient(n, phi), "");
        EXPECT_EQ(phi, 1);
        EXPECT_EQ(factor_count, 0);
    }
}

TEST(Totient, PairsOfSuccessiveCallsRunTogether) {
    testing::internal::CaptureStdout();
    const int phi5 = totient(5);
    const int phi6 = totient(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(5 1)(2 1)(3 1)");
    EXPECT_EQ(phi5, 4);
    EXPECT_EQ(phi6, 2);
}

// phi(n) against a brute count of 1..n coprime to n; the recorded pairs are increasing primes
// whose powers multiply back to n.
TEST(Totient, AgreesWithBruteCountUpTo1000) {
    for (int n = 1; n <= 1000; ++n) {
        int coprime = 0;
        for (int j = 1; j <= n; ++j) {
            if (std::gcd(j, n) == 1) {
                ++coprime;
            }
        }
        int phi = 0;
        printed_by_totient(n, phi);
        ASSERT_EQ(phi, coprime) << "n = " << n;

        int product = 1;
        int previous_prime = 1;
        for (const auto& [p, k] : recorded_pairs()) {
            ASSERT_TRUE(is_prime(p)) << "n = " << n << ", p = " << p;
            ASSERT_GT(p, previous_prime) << "n = " << n;
            ASSERT_GE(k, 1) << "n = " << n;
            for (int j = 0; j < k; ++j) {
                product *= p;
            }
            previous_prime = p;
        }
        ASSERT_EQ(product, n);
    }
}

// The entries beyond the new count keep what the earlier call left there.
TEST(Factorize, LeavesStaleEntriesBeyondTheCount) {
    factorize(30);
    factorize(8);
    EXPECT_EQ(factor_count, 1);
    EXPECT_EQ(factor_prime[0], 2);
    EXPECT_EQ(factor_exponent[0], 3);
    EXPECT_EQ(factor_prime[1], 3);
    EXPECT_EQ(factor_exponent[1], 1);
    EXPECT_EQ(factor_prime[2], 5);
    EXPECT_EQ(factor_exponent[2], 1);
}

// The largest int is a prime: every divisor up to it is tried (about 2^31 trials, a few seconds),
// and the divisor steps past the int range after the last one without fault.
TEST(Factorize, LargestIntIsItsOwnFactor) {
    factorize(INT_MAX);
    EXPECT_EQ(recorded_pairs(), (Pairs{{INT_MAX, 1}}));
}

struct PowerCase {
    int base;
    int exp;
    int expected;
};

// Powers past the int range wrap modulo 2^32: 2^31 is -2^31, 2^32 is 0, and
// 3^21 = 10460353203 = 2 * 2^32 + 1870418611.
constexpr PowerCase POWER_CASES[] = {
    {7, 0, 1},        {0, 0, 1},   {7, 1, 7},           {2, 10, 1024},
    {-2, 3, -8},      {-3, 4, 81}, {7, -3, 7},          {7, INT_MIN, 7},
    {2, 31, INT_MIN}, {2, 32, 0},  {3, 21, 1870418611}, {10, 9, 1000000000},
};

TEST(IntPower, Table) {
    for (const auto& c : POWER_CASES) {
        EXPECT_EQ(int_power(c.base, c.exp), c.expected) << c.base << "^" << c.exp;
    }
}

}  // namespace
