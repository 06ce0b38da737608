/*
 * Checks the words typed for n and its primes, and decides whether the primes' product is large
 * enough to recover n! from its residues. The comparison is made in one function, which the
 * sentence for people and the JSON object both call, so the two agree. Products are held in 64
 * bits, and reading refuses a list whose product passes INT_MAX.
 */
#include "explore/factorial.h"

#include <algorithm>
#include <climits>

#include "explore/json.h"
#include "explore/numbers.h"
#include "explore/text.h"

namespace explore {

std::string read_factorial_numbers(const std::string& program,
                                   const std::vector<std::string>& numbers, int largest_n, int& n,
                                   std::vector<int>& primes) {
    if (numbers.size() != 2) {
        return format(tr("{0} takes N and a list of primes P,P,..."), {program});
    }
    // n is written here, before the primes are checked, so a refusal further down leaves it
    // changed.
    if (!read_number(numbers[0], largest_n, n)) {
        return format(tr("{0}: N must be a whole number from 0 to {1}, not {2}"),
                      {program, largest_n, quoted(numbers[0])});
    }
    // An empty word still splits into one empty part, which read_number refuses below, so no list
    // of zero primes gets through.
    const std::vector<std::string> parts = split(numbers[1], ',');
    if (parts.size() > MAX_FACTORIAL_PRIMES) {
        return format(tr("{0} takes 1 to {1} primes, not {2}"),
                      {program, MAX_FACTORIAL_PRIMES, parts.size()});
    }
    primes.clear();
    std::int64_t product = 1;
    for (const std::string& text : parts) {
        int p = 0;
        if (!read_number(text, MAX_FACTORIAL_PRIME, p) || !is_prime(p)) {
            return format(tr("{0}: {1} is not a prime from 2 to {2}"),
                          {program, quoted(text), MAX_FACTORIAL_PRIME});
        }
        if (std::find(primes.begin(), primes.end(), p) != primes.end()) {
            return format(tr("{0}: the prime {1} is given twice"), {program, p});
        }
        primes.push_back(p);
        // The product was at most INT_MAX and p is at most 10007, so this fits in 64 bits before
        // the test.
        product *= p;
        if (product > INT_MAX) {
            return format(tr("{0}: the product of the primes passes {1}"), {program, INT_MAX});
        }
    }
    return "";
}

std::int64_t primes_product(const std::vector<int>& primes) {
    std::int64_t product = 1;
    for (const int p : primes) {
        product *= p;
    }
    return product;
}

bool product_exceeds_factorial(const std::vector<int>& primes, int n, std::int64_t& factorial) {
    const std::int64_t product = primes_product(primes);
    std::int64_t value = 1;
    // Stopping at the product is enough, since further factors cannot make the value smaller. For
    // primes 3 and 5 with n = 10, the values run 1, 2, 6, 24 and stop, as 24 is not below 15.
    for (int i = 2; i <= n && value < product; ++i) {
        value *= i;
    }
    // Equality counts as not exceeding: modulo 2, 2! leaves 0. factorial is then left untouched.
    if (product > value) {
        factorial = value;
        return true;
    }
    return false;
}

std::string factorial_reach(const std::vector<int>& primes, int n) {
    const std::int64_t product = primes_product(primes);
    if (std::int64_t factorial = 0; product_exceeds_factorial(primes, n, factorial)) {
        return format(tr("the product of the primes, {0}, exceeds {1}! = {2}: the rebuild can "
                         "give {1}! itself"),
                      {product, n, factorial});
    }
    return format(tr("the product of the primes, {0}, does not exceed {1}!: the rebuild gives "
                     "{1}! modulo {0} at best, not {1}! itself"),
                  {product, n});
}

std::string factorial_reach_data(const std::vector<int>& primes, int n) {
    Json json;
    json.open_object();
    std::int64_t factorial = 0;
    const bool exceeds = product_exceeds_factorial(primes, n, factorial);
    json.key("exceeds").boolean(exceeds);
    json.key("factorial");
    if (exceeds) {
        json.number(factorial);
    } else {
        json.raw("null");
    }
    json.close_object();
    return json.text();
}

}  // namespace explore
