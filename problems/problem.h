// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Problems and the tables that hold them.
//
// A Problem is one arithmetic fact. Multiplication sets store row, multiplier
// and product; division sets and the hard set store divisor, quotient, dividend
// and remainder, so product = first × second + extra holds for every generated
// problem. mark is the drill's status of the slot (0 reset, 3 shown and not yet
// answered wrongly, 1 answered wrongly) and stays with its slot when a table is
// shuffled.
//
// The tables are numbered from 1 like the slots the drill and the worksheets
// talk about; index 0 is never used. One ProblemTables object belongs to each
// main window.
#pragma once

#include <array>
#include <cstdint>

namespace problems {

struct Problem {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t product = 0;
    std::int32_t extra = 0;
    std::int32_t mark = 0;

    bool operator==(const Problem &) const = default;
};

inline constexpr int workSetSlots = 500;
inline constexpr int drillSequenceSlots = 1000;
inline constexpr int hardSetSlots = 100;

template <int Slots> using Table = std::array<Problem, Slots + 1>;

struct ProblemTables {
    Table<workSetSlots> WorkSet{};
    std::int32_t workCount = 0;
    Table<drillSequenceSlots> DrillSequence{};
    Table<hardSetSlots> HardSet{};
};

// Exchanges the problem of two slots; the marks stay where they are.
inline void exchangeProblems(Problem &a, Problem &b)
{
    Problem moved = a;
    a.first = b.first;
    a.second = b.second;
    a.product = b.product;
    a.extra = b.extra;
    b.first = moved.first;
    b.second = moved.second;
    b.product = moved.product;
    b.extra = moved.extra;
}

} // namespace problems
