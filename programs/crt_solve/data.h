// What each page of crt_solve's run shows, with its values, as JSON: what nt-explore --data
// writes and the web page reads, from the program's own module during a run and from the live
// explorer's. The run has one page, shown at its final wait:
//
//   "program"      "crt_solve"
//   "page"         1
//   "last"         true
//   "congruences"  one object per congruence x = residue (mod modulus), in the order printed:
//     "residue"    its residue R
//     "modulus"    its modulus M
//     "others"     the product of the other moduli, as the inverse report shows it (not reduced)
//     "inverse"    the inverse of "others" modulo M that the report gives, 0 to M - 1 (for moduli
//                  sharing a factor, the coefficient x with x * others = gcd (mod M) instead)
//     "term"       the term inverse * others * R added to the solution, reduced modulo N
//     "holds"      whether the solution satisfies the congruence: false where an ERREUR is printed
//   "product"      N, the product of the moduli
//   "solution"     x, the sum of the terms reduced modulo N, 0 to N - 1
#pragma once

#include <string>

#include "explore/entry.h"

namespace crt_solve {

// The data of the page drawn, with the program's numbers as they stand.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace crt_solve
