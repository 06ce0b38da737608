// The solution of congruences whose moduli may share factors, against a search over every x
// below the product of the moduli.
#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

#include "crt_solve/general.h"
#include "crt_solve/solver.h"

using namespace crt_solve;

namespace {

using System = std::vector<std::pair<int, int>>;  // (residue, modulus) pairs

void set_system(const System& system) {
    equation_count = static_cast<int>(system.size());
    for (int i = 1; i <= equation_count; ++i) {
        residues[i] = system[static_cast<std::size_t>(i - 1)].first;
        moduli[i] = system[static_cast<std::size_t>(i - 1)].second;
    }
}

// Every x in 0..product-1 that satisfies every congruence.
std::vector<long long> solutions_by_search(const System& system) {
    long long product = 1;
    for (const auto& [r, m] : system) {
        product *= m;
    }
    std::vector<long long> found;
    for (long long x = 0; x < product; ++x) {
        bool all = true;
        for (const auto& [r, m] : system) {
            all = all && x % m == r;
        }
        if (all) {
            found.push_back(x);
        }
    }
    return found;
}

}  // namespace

TEST(GeneralSolution, AgreesWithASearchOverEveryX) {
    const std::vector<System> systems{
        {{1, 4}, {2, 9}, {3, 25}, {4, 49}},  // the program's own, pairwise coprime
        {{1, 4}, {3, 6}},                    // share 2, agree: 9 (mod 12)
        {{1, 4}, {2, 6}},                    // share 2, disagree
        {{2, 3}, {3, 5}, {2, 7}},
        {{0, 12}, {6, 18}, {3, 27}},  // shares of 6, 3 and 9 at once
        {{5, 12}, {11, 18}, {17, 30}},
        {{0, 2}, {1, 4}},  // disagree modulo 2
        {{3, 8}, {3, 8}},  // the same congruence twice
        {{0, 6}, {0, 10}, {0, 15}},
        {{1, 2}, {1, 3}, {1, 5}, {1, 7}, {1, 11}, {1, 13}},
    };
    for (const System& system : systems) {
        SCOPED_TRACE(testing::PrintToString(system));
        set_system(system);
        const GeneralSolution solution = solve_general();
        const std::vector<long long> found = solutions_by_search(system);
        EXPECT_EQ(solution.compatible, !found.empty());
        if (found.empty()) {
            // The pair named cannot hold together: no x below the product of its two moduli.
            ASSERT_GE(solution.first, 1);
            ASSERT_GT(solution.second, solution.first);
            const auto& [r1, m1] = system[static_cast<std::size_t>(solution.first - 1)];
            const auto& [r2, m2] = system[static_cast<std::size_t>(solution.second - 1)];
            EXPECT_EQ(solution.shared, std::gcd(m1, m2));
            EXPECT_NE((r1 - r2) % solution.shared, 0);
            continue;
        }
        // The solutions below the product are residue, residue + modulus, ...
        long long lcm = 1;
        for (const auto& [r, m] : system) {
            lcm = std::lcm(lcm, static_cast<long long>(m));
        }
        EXPECT_EQ(solution.modulus, lcm);
        EXPECT_EQ(solution.residue, found.front());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k], solution.residue + static_cast<long long>(k) * lcm);
        }
    }
}
