// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hard set: a fixed list of 100 divisions with a remainder that children
// find hard (almost all need a borrow to work out the remainder), loaded into
// HardSet for the hard drill and the hard worksheet.
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"

#include <array>

namespace problems {

struct HardPair {
    int dividend;
    int divisor;
};

// The list in slot order: element 0 goes to slot 1.
const std::array<HardPair, hardSetSlots> &hardPairs();

// Writes the list into HardSet slots 1 … 100 with quotient and remainder
// worked out, and sets workCount to 100. WorkSet and the marks are untouched;
// a load also undoes any earlier shuffle.
void loadHardSet(ProblemTables &tables);

// The shuffle of WorkSet, applied to HardSet slots 1 … workCount.
void shuffleHardSet(ProblemTables &tables, RandomSource &random);

} // namespace problems
