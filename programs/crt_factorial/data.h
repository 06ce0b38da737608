// What each page of crt_factorial's run shows, with its values, as JSON: what nt-explore --data
// writes and the web page reads, from the program's own module during a run and from the live
// explorer's. The run has one page, shown at its final wait; every number is a 32-bit int as the
// program printed it:
//
//   "program"        "crt_factorial"
//   "page"           1
//   "last"           true
//   "n"              n, whose factorial is rebuilt
//   "factorial_int"  n! as factorial_int gives it and the first line prints it: wrapped modulo
//                    2^32 into the int range from 13! on, so possibly negative
//   "primes"         the moduli, in the order printed
//   "product"        N, the product of the moduli
//   "residues"       for each modulus p, n! modulo p by the running product (0 to p - 1)
//   "remainders"     for each modulus p, factorial_int(n) % p as printed beside the residue (the
//                    remainder of the wrapped value, negative when it is)
//   "terms"          for each modulus, the term the rebuild adds to its sum, reduced modulo N
//   "rebuilt"        the value rebuilt, the last line's: n! modulo N
//   "reach"          {"exceeds": whether N exceeds n!, "factorial": n! where it does, else null}:
//                    the rebuilt value is n! itself only where N exceeds it
#pragma once

#include <string>

#include "explore/entry.h"

namespace crt_factorial {

// The data of the page drawn, with the program's numbers as they stand.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace crt_factorial
