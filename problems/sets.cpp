// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "problems/sets.h"

namespace problems {

void clearWorkSet(ProblemTables &tables)
{
    // Makes the next appendProblem start again at slot 1.
    tables.workCount = 0;
    for (int slot = 1; slot <= workSetSlots; ++slot) {
        Problem &p = tables.WorkSet[slot];
        p.first = p.second = p.product = p.extra = 0;
    }
}

void appendProblem(ProblemTables &tables, int first, int second, int product, int extra)
{
    // Incrementing first puts the first problem in slot 1 and leaves workCount at the last filled
    // slot. Nothing here checks the limit, so a generator must append at most 500 problems after a
    // clear.
    Problem &p = tables.WorkSet[++tables.workCount];
    p.first = first;
    p.second = second;
    p.product = product;
    p.extra = extra;
}

void generateMultiplication(ProblemTables &tables, const TickedRows &rows)
{
    clearWorkSet(tables);
    // With every row ticked this gives 100 problems; 7 × 3 lands in slot 64, and row 0 fills slots
    // 91 to 100.
    for (int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        if (rows[row])
            for (int i = 0; i <= 9; ++i)
                appendProblem(tables, row, i, row * i);
}

void generateMultiplicationWithoutZero(ProblemTables &tables, const TickedRows &rows)
{
    clearWorkSet(tables);
    for (int row = 1; row <= 9; ++row)
        if (rows[row])
            for (int i = 1; i <= 9; ++i)
                appendProblem(tables, row, i, row * i);
}

} // namespace problems
