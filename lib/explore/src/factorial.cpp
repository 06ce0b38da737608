#include "explore/factorial.h"

#include <algorithm>
#include <climits>

#include "explore/json.h"
#include "explore/numbers.h"

namespace explore {

std::string read_factorial_numbers(const std::string& program,
                                   const std::vector<std::string>& numbers, int largest_n, int& n,
                                   std::vector<int>& primes) {
    if (numbers.size() != 2) {
        return program + " takes N and a list of primes P,P,...";
    }
    if (!read_number(numbers[0], largest_n, n)) {
        return program + ": N must be a whole number from 0 to " + std::to_string(largest_n) +
               ", not " + quoted(numbers[0]);
    }
    const std::vector<std::string> parts = split(numbers[1], ',');
    if (parts.size() > MAX_FACTORIAL_PRIMES) {
        return program + " takes 1 to 9 primes, not " + std::to_string(parts.size());
    }
    primes.clear();
    std::int64_t product = 1;
    for (const std::string& text : parts) {
        int p = 0;
        if (!read_number(text, MAX_FACTORIAL_PRIME, p) || !is_prime(p)) {
            return program + ": " + quoted(text) + " is not a prime from 2 to 10007";
        }
        if (std::find(primes.begin(), primes.end(), p) != primes.end()) {
            return program + ": the prime " + std::to_string(p) + " is given twice";
        }
        primes.push_back(p);
        product *= p;
        if (product > INT_MAX) {
            return program + ": the product of the primes passes 2147483647";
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
    for (int i = 2; i <= n && value < product; ++i) {
        value *= i;
    }
    if (product > value) {
        factorial = value;
        return true;
    }
    return false;
}

std::string factorial_reach(const std::vector<int>& primes, int n) {
    const std::string product = std::to_string(primes_product(primes));
    const std::string name = std::to_string(n);
    if (std::int64_t factorial = 0; product_exceeds_factorial(primes, n, factorial)) {
        return "the product of the primes, " + product + ", exceeds " + name +
               "! = " + std::to_string(factorial) + ": the rebuild can give " + name + "! itself";
    }
    return "the product of the primes, " + product + ", does not exceed " + name +
           "!: the rebuild gives " + name + "! modulo " + product + " at best, not " + name +
           "! itself";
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
