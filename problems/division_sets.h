// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two division sets, written into WorkSet as divisor (first), quotient
// (second), dividend (product) and remainder (extra). They depend on no
// control, unlike the multiplication sets, and are always followed by a
// shuffle in the commands that use them.
#pragma once

#include "problems/problem.h"

namespace problems {

// Every division with a one-digit divisor 2 … 9, quotient 1 … 9 and a non-zero
// remainder, ordered by divisor, then quotient, then remainder: 324 problems.
void generateDivisionsWithRemainder(ProblemTables &tables);

// The 81 exact divisions of the times tables (divisor and quotient 1 … 9),
// twice over, so that a drill of 100 can be dealt from it: 162 problems.
void generateExactDivisions(ProblemTables &tables);

} // namespace problems
