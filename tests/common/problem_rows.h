// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Problems as values of test tables: a column of type problems::Problem, a
// problem written as it reads, and failure messages that show both problems.
#pragma once

#include "problems/problem.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace problems {

// What QCOMPARE prints for a problem that differs: its five fields in order.
inline char *toString(const Problem &p)
{
    return qstrdup(qPrintable(QStringLiteral("Problem{%1, %2, %3, %4, %5}")
                                  .arg(p.first)
                                  .arg(p.second)
                                  .arg(p.product)
                                  .arg(p.extra)
                                  .arg(p.mark)));
}

} // namespace problems

Q_DECLARE_METATYPE(problems::Problem)

// first × second as the multiplication sets hold it, unmarked.
inline problems::Problem multiplication(int first, int second)
{
    return {first, second, first * second, 0, 0};
}

// dividend ÷ divisor as the division sets hold it, unmarked: the divisor,
// the quotient, the dividend and the remainder.
inline problems::Problem division(int dividend, int divisor)
{
    return {divisor, dividend / divisor, dividend, dividend % divisor, 0};
}
