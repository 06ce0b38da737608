// The diagram's page row by row: for each n, its residues, its two labels and where they go. The
// arrow of each row is DIAGRAM_ARROWS[n] in worked_arrows.h.
#pragma once

#include "worked_arrows.h"

struct WorkedRow {
    int n;
    int r4;  // n mod 4
    int r3;  // n mod 3
    const char* number_text;
    Point number_at;
    const char* pair_text;
    Point pair_at;
};

inline const WorkedRow DIAGRAM_ROWS[] = {
    {0, 0, 0, "0", {20, 40}, "(0,0)", {150, 40}},
    {1, 1, 1, "1", {20, 60}, "(1  1)", {150, 120}},
    {2, 2, 2, "2", {20, 80}, "(2  2)", {150, 200}},
    {3, 3, 0, "3", {20, 100}, "(3  0)", {150, 220}},
    {4, 0, 1, "4", {20, 120}, "(0  1)", {150, 60}},
    {5, 1, 2, "5", {20, 140}, "(1  2)", {150, 140}},
    {6, 2, 0, "6", {20, 160}, "(2  0)", {150, 160}},
    {7, 3, 1, "7", {20, 180}, "(3  1)", {150, 240}},
    {8, 0, 2, "8", {20, 200}, "(0  2)", {150, 80}},
    {9, 1, 0, "9", {20, 220}, "(1  0)", {150, 100}},
    {10, 2, 1, "10", {20, 240}, "(2  1)", {150, 180}},
    {11, 3, 2, "11", {20, 260}, "(3  2)", {150, 260}},
};

inline constexpr const char* WORKED_TITLE = " ISOMORPHISME";
inline constexpr Point WORKED_TITLE_AT = {20, 20};
