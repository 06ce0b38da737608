// What each page of crt_factorial's run shows, with its values (and for a window program the pixel
// boxes of its objects), as JSON: what nt-explore --data writes and the web page reads, from the
// program's own module during a run and from the live explorer's.
#pragma once

#include <string>

#include "explore/entry.h"

namespace crt_factorial {

// The data of the page drawn, with the program's numbers as they stand.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace crt_factorial
