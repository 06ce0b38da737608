/*
 * Writes the page's JSON from the globals of the long double rebuild, which must have run first.
 * The int tables share one list helper, and the long double values are converted to whole numbers
 * on the way out.
 */
#include "crt_factorial_real/data.h"

#include "crt_factorial_real/rebuild_real.h"
#include "explore/factorial.h"
#include "explore/json.h"

namespace crt_factorial_real {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    explore::open_page(json, "crt_factorial_real", drawn);
    json.key("n").number(n_value);
    // Every long double here is a whole number below 2^63, which a long long holds exactly.
    const auto whole = [](long double value) { return static_cast<long long>(value); };
    json.key("factorial").number(whole(factorial_value));
    // Stops at prime_count, as later entries of the tables are not part of this run.
    const auto list = [&json](const int values[]) {
        json.open_array();
        for (int i = 0; i < prime_count; ++i) {
            json.number(values[i]);
        }
        json.close_array();
    };
    json.key("primes");
    list(moduli);
    json.key("product").number(whole(modulus_product));
    json.key("residues");
    list(residues);
    json.key("remainders");
    list(remainders);
    json.key("inverses");
    list(inverses);
    // The running sums are long double, so they cannot go through list, which takes ints.
    json.key("running_sums").open_array();
    for (int i = 0; i < prime_count; ++i) {
        json.number(whole(running_sums[i]));
    }
    json.close_array();
    json.key("rebuilt").number(whole(rebuilt));
    // Copies just the moduli in use into the vector the shared helper takes.
    json.key("reach").raw(
        explore::factorial_reach_data(std::vector<int>(moduli, moduli + prime_count), n_value));
    json.close_object();
    return json.text();
}

}  // namespace crt_factorial_real
