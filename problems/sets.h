// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Generators of problem sets and the shuffle.
//
// Generators first clear WorkSet (every slot's fields but the mark) and then
// append problems, so that a set leaves no trace of the one before it.
#pragma once

#include "problems/problem.h"
#include "problems/random_source.h"

#include <array>

namespace problems {

// Which rows are ticked, indexed by the row 0 … 9.
using TickedRows = std::array<bool, 10>;

void clearWorkSet(ProblemTables &tables);
void appendProblem(ProblemTables &tables, int first, int second, int product, int extra = 0);

// Rows in the order 1 … 9, 0, each times 0 … 9.
void generateMultiplication(ProblemTables &tables, const TickedRows &rows);
// Rows 1 … 9 (row 0 is not consulted), each times 1 … 9.
void generateMultiplicationWithoutZero(ProblemTables &tables, const TickedRows &rows);

// Re-seeds, then for i = 1 … count exchanges slot i with a slot drawn from
// 1 … count − 1. Not a uniform permutation, and slot count is never drawn; this
// is the order the drills and worksheets have always been dealt in.
template <std::size_t N>
void shuffle(std::array<Problem, N> &table, int count, RandomSource &random)
{
    random.randomize();
    for (int i = 1; i <= count; ++i) {
        const int j = 1 + random.below(count - 1);
        exchangeProblems(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(j)]);
    }
}

} // namespace problems
