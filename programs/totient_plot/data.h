// What each page of totient_plot's run shows, with its values and the pixel boxes of its dots,
// as JSON: what nt-explore --data writes and the web page reads, from the program's own module
// during a run and from the live explorer's.
//
// A page's object, read from the tables and scales the page was drawn with (pixels are page
// pixels, x to the right and y down from the top-left corner; a box is [x, y, width, height],
// the extent of the ink):
//   "program"  "totient_plot"
//   "page"     1 or 2
//   "last"     true on page 2, where the run ends
//   "kind"     "totient" on page 1, which plots phi(n); "running_sum" on page 2, which plots
//              phi(1) + ... + phi(n)
//   "last_n"   the last n plotted, 2 to 1000 (the program's is 100)
//   "x_scale"  pixels per unit of n on this page, the single-precision value the page used,
//              written exactly (0.15 in single precision is 0.15000000596046448)
//   "y_scale"  pixels per unit of the plotted value on this page, likewise
//   "origin"   [30, 590], the point where the axes meet: n = 0 and value 0
//   "points"   one object per n from 1 to last_n, in order:
//       "n"        n
//       "phi"      phi(n), the count of 1..n coprime to n
//       "sum"      the running sum phi(1) + ... + phi(n)
//       "prime"    whether n is prime: its factorisation is one prime to the power 1
//       "factors"  the prime powers of n as [[p, k], ...], primes increasing; [] for n = 1
//       "x", "y"   the pixel the page puts the point at: n, and phi(n) on page 1 or the running
//                  sum on page 2, through the page's scales
//       "box"      the box of the point's dot, 5 by 5 pixels centred on (x, y); null for n = 1
//                  on page 2, where the curve starts without a dot
//   "axes"     the two axes as drawn: {"x": {"from": [30, 590], "to": [730, 590]},
//                                      "y": {"from": [30, 590], "to": [30, 40]}}
//   "ticks"    scale marks that can be shown beside the picture (the page itself draws none), at
//              multiples of a round step (1, 2 or 5 times a power of ten, the smallest that gives
//              at most ten marks, 0 included: 5 to 10, fewer only when the largest value is under
//              4) from 0 to the largest value plotted, placed through the page's scales as the
//              points are:
//       "n"      [{"value": n, "x": pixel column}, ...] up to last_n
//       "value"  [{"value": v, "y": pixel row}, ...] up to the largest phi(n) on page 1 or the
//                last running sum on page 2; on a running-sum page of a small last_n, whose
//                scale is under a pixel per unit, two marks can share a row
#pragma once

#include <string>

#include "explore/entry.h"

namespace totient_plot {

// The data of the page drawn, with the program's numbers as they stand.
std::string page_data(const explore::PageDrawn& drawn);

}  // namespace totient_plot
