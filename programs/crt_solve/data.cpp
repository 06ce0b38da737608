/*
 * Writes the system and the results recorded in the solver's globals as one JSON object. It
 * computes nothing itself, so solve_congruences must have run on the current system first.
 */
#include "crt_solve/data.h"

#include "crt_solve/solver.h"
#include "explore/json.h"

namespace crt_solve {

std::string page_data(const explore::PageDrawn& drawn) {
    explore::Json json;
    explore::open_page(json, "crt_solve", drawn);
    json.key("congruences").open_array();
    for (int i = 1; i <= equation_count; ++i) {
        json.open_object();
        json.key("residue").number(residues[i]);
        json.key("modulus").number(moduli[i]);
        json.key("others").number(others_products[i]);
        json.key("inverse").number(inverses[i]);
        json.key("term").number(terms[i]);
        json.key("holds").boolean(holds[i]);
        json.close_object();
    }
    json.close_array();
    json.key("product").number(modulus_product);
    json.key("solution").number(solution);
    // Closes the page's object, which open_page left open for these keys.
    json.close_object();
    return json.text();
}

}  // namespace crt_solve
