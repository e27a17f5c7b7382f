// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "problems/hard_set.h"

#include "problems/sets.h"

#include <algorithm>

namespace problems {

namespace {

// Dividend and divisor, ten to a line; the comment gives the slot of the
// line's first pair.
// clang-format off
constexpr std::array<HardPair, hardSetSlots> pairs{{
    {60, 9}, {35, 9}, {60, 7}, {55, 8}, {62, 7}, {15, 8}, {44, 9}, {33, 9}, {20, 9}, {16, 9}, // 1
    {30, 8}, {31, 7}, {11, 6}, {51, 7}, {20, 7}, {52, 9}, {13, 8}, {11, 4}, {22, 9}, {20, 6}, // 11
    {11, 3}, {61, 9}, {12, 8}, {31, 9}, {71, 8}, {14, 8}, {23, 6}, {13, 7}, {31, 4}, {34, 7}, // 21
    {80, 9}, {54, 8}, {32, 9}, {63, 8}, {11, 7}, {10, 6}, {10, 3}, {53, 9}, {61, 8}, {43, 9}, // 31
    {20, 8}, {12, 7}, {41, 9}, {62, 8}, {15, 9}, {24, 9}, {10, 4}, {21, 9}, {41, 6}, {11, 8}, // 41
    {60, 8}, {41, 7}, {10, 7}, {50, 6}, {21, 6}, {17, 9}, {12, 9}, {11, 9}, {51, 9}, {22, 8}, // 51
    {20, 3}, {70, 8}, {25, 9}, {55, 7}, {53, 7}, {10, 9}, {40, 6}, {62, 9}, {42, 9}, {52, 6}, // 61
    {50, 9}, {30, 7}, {23, 8}, {31, 8}, {33, 7}, {14, 9}, {70, 9}, {22, 6}, {34, 9}, {50, 7}, // 71
    {61, 7}, {52, 8}, {53, 8}, {30, 4}, {32, 7}, {26, 9}, {51, 6}, {54, 7}, {53, 6}, {51, 8}, // 81
    {30, 9}, {13, 9}, {40, 9}, {52, 7}, {23, 9}, {4, 7}, {10, 8}, {40, 7}, {50, 8}, {71, 9}, // 91
}};
// clang-format on

} // namespace

const std::array<HardPair, hardSetSlots> &hardPairs() { return pairs; }

void loadHardSet(ProblemTables &tables)
{
    for (int slot = 1; slot <= hardSetSlots; ++slot) {
        const HardPair &pair = pairs[static_cast<std::size_t>(slot - 1)];
        Problem &p = tables.HardSet[static_cast<std::size_t>(slot)];
        p.product = pair.dividend;
        p.first = pair.divisor;
        p.second = pair.dividend / pair.divisor;
        p.extra = pair.dividend % pair.divisor;
    }
    tables.workCount = hardSetSlots;
}

void shuffleHardSet(ProblemTables &tables, RandomSource &random)
{
    // workCount normally still holds the 100 of the load that precedes every
    // shuffle; should a larger set have been built since, the shuffle stays
    // within the table instead of running past its end.
    shuffle(tables.HardSet, std::min(tables.workCount, hardSetSlots), random);
}

} // namespace problems
