/*
 * Turns the numbers that rebuild_factorial left in the program's globals into the page's JSON.
 * Nothing is recomputed except the reach, so the rebuild must have run first.
 */
#include "crt_factorial/data.h"

#include "crt_factorial/rebuild.h"
#include "explore/factorial.h"
#include "explore/json.h"

namespace crt_factorial {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    explore::open_page(json, "crt_factorial", drawn);
    json.key("n").number(n_value);
    json.key("factorial_int").number(factorial_value);
    // Only the first prime_count entries belong to the run; the tables have room for MAX_PRIMES.
    const auto list = [&json](const int values[]) {
        json.open_array();
        for (int j = 0; j < prime_count; ++j) {
            json.number(values[j]);
        }
        json.close_array();
    };
    json.key("primes");
    list(moduli);
    json.key("product").number(modulus_product);
    json.key("residues");
    list(residues);
    json.key("remainders");
    list(remainders);
    json.key("terms");
    list(terms);
    json.key("rebuilt").number(rebuilt);
    // The reach is a JSON object already, so it goes in as it stands.
    json.key("reach").raw(
        explore::factorial_reach_data(std::vector<int>(moduli, moduli + prime_count), n_value));
    json.close_object();
    return json.text();
}

}  // namespace crt_factorial
