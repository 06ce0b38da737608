// What each page of crt_factorial_real's run shows, with its values, as JSON: what nt-explore
// --data writes and the web page reads, from the program's own module during a run and from the
// live explorer's. The run has one page, shown at its final wait. The values the program carries
// in long double are whole numbers and are written as such:
//
//   "program"       "crt_factorial_real"
//   "page"          1
//   "last"          true
//   "n"             n, whose factorial is rebuilt
//   "factorial"     n! from factorial_real, as the first line prints it
//   "primes"        the moduli, in the order printed
//   "product"       N, the product of the moduli
//   "residues"      for each modulus p, n! modulo p by the running product (0 to p - 1)
//   "remainders"    for each modulus p, n! truncated to int, % p, as printed beside the residue
//   "inverses"      for each modulus p, the inverse modulo p of the product of the other moduli
//                   (reduced modulo p), as its report line gives it
//   "running_sums"  for each modulus, the running sum after its term, reduced modulo N: the
//                   "cumul" printed on its line
//   "rebuilt"       the value rebuilt, the last line's: n! modulo N (the last running sum)
//   "reach"         {"exceeds": whether N exceeds n!, "factorial": n! where it does, else null}:
//                   the rebuilt value is n! itself only where N exceeds it
#pragma once

#include <string>

#include "explore/entry.h"

namespace crt_factorial_real {

// The data of the page drawn, with the program's numbers as they stand.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace crt_factorial_real
