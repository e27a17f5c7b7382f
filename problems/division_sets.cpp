// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "problems/division_sets.h"

#include "problems/sets.h"

namespace problems {

void generateDivisionsWithRemainder(ProblemTables &tables)
{
    clearWorkSet(tables);
    // Divisor d gives 9 × (d − 1) problems, from 9 for divisor 2 up to 72 for divisor 9, and the
    // 324 in total fit WorkSet's 500 slots.
    for (int divisor = 2; divisor <= 9; ++divisor)
        for (int quotient = 1; quotient <= 9; ++quotient)
            for (int remainder = 1; remainder < divisor; ++remainder)
                appendProblem(tables, divisor, quotient, divisor * quotient + remainder, remainder);
}

void generateExactDivisions(ProblemTables &tables)
{
    clearWorkSet(tables);
    // The second pass appends the same 81 problems behind the first, so 6 ÷ 2 sits in slots 12 and
    // 93.
    for (int pass = 0; pass < 2; ++pass)
        for (int divisor = 1; divisor <= 9; ++divisor)
            for (int quotient = 1; quotient <= 9; ++quotient)
                appendProblem(tables, divisor, quotient, divisor * quotient);
}

} // namespace problems
