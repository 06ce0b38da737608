// The worked tables of plotted points, shared by the tests of the mapping and of the pages.
#pragma once

struct PlottedPoint {
    int n;
    int phi;
    int totient_x;  // on the totient page
    int totient_y;
    int running_sum;
    int running_x;  // on the running-sum page
    int running_y;
};

inline constexpr PlottedPoint PLOTTED_POINTS[] = {
    {1, 1, 36, 585, 1, 36, 589},         {2, 1, 42, 585, 2, 42, 589},
    {3, 2, 48, 580, 4, 48, 589},         {5, 4, 60, 570, 10, 60, 588},
    {10, 4, 90, 570, 32, 90, 585},       {16, 8, 126, 550, 80, 126, 577},
    {20, 8, 150, 550, 128, 150, 570},    {50, 20, 330, 490, 774, 330, 473},
    {80, 32, 510, 430, 1966, 510, 295},  {97, 96, 612, 110, 2902, 612, 154},
    {100, 40, 630, 390, 3044, 630, 133},
};

struct RaisedPoint {
    int n;
    int running_sum;
    int y;
};

// The running sums that are multiples of 20: 0.15 * S is a whole number, and the single-precision
// scale, a little more than 0.15, puts these points one row above 590 - 0.15 * S.
inline constexpr RaisedPoint RAISED_POINTS[] = {
    {16, 80, 577},   {19, 120, 571},  {21, 140, 568},  {24, 180, 562},  {25, 200, 559},
    {34, 360, 535},  {54, 900, 454},  {55, 940, 448},  {57, 1000, 439}, {64, 1260, 400},
    {73, 1660, 340}, {81, 2020, 286}, {82, 2060, 280}, {90, 2480, 217},
};
