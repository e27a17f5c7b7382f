// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill_rules.h"

#include <limits>

namespace drill {

int drillLengthForItem(int itemIndex)
{
    constexpr int lengths[] = {10, 20, 50, 100};
    return itemIndex >= 0 && itemIndex < 4 ? lengths[itemIndex] : 0;
}

int passCount(int workCount, int drillLength)
{
    // An empty set would divide by zero below.
    if (workCount < 1)
        return 10;
    int passes = 120 / workCount;
    // For 81 problems and a drill of 100, 120 / 81 gives 1 pass, raised to 2. A set larger than
    // 120 starts from 0 passes.
    while (passes * workCount < drillLength)
        ++passes;
    return passes;
}

Judgement judge(std::int32_t product, std::int32_t entryValue)
{
    // For 56, typing 5 gives None and 56 gives Correct. The value is compared, not the keystrokes,
    // so a leading zero does not count as a digit.
    if (product < 10 || entryValue >= 10)
        return entryValue == product ? Judgement::Correct : Judgement::Wrong;
    return Judgement::None;
}

bool appendDigit(std::int32_t &entryValue, int digit)
{
    // Computed in 64 bits so the range test itself cannot overflow: 214748364 accepts a 7 but
    // refuses an 8.
    const std::int64_t next = static_cast<std::int64_t>(entryValue) * 10 + digit;
    if (next > std::numeric_limits<std::int32_t>::max())
        return false;
    entryValue = static_cast<std::int32_t>(next);
    return true;
}

QPoint historyTextPosition(int line) { return {40 + 100 * (line / 25), 200 + 18 * (line % 25)}; }

QPoint historyMarkPosition(int line) { return historyTextPosition(line) + QPoint(-14, 3); }

QString historyLine(const problems::Problem &problem, bool division)
{
    // In a division, product holds the dividend, first the divisor and second the quotient.
    const QString n1 = QString::number(division ? problem.product : problem.first);
    const QString n2 = QString::number(division ? problem.first : problem.second);
    const QString n3 = QString::number(division ? problem.second : problem.product);
    QString line =
        n1 + (division ? QStringLiteral("÷") : QStringLiteral("×")) + n2 + QLatin1Char('=') + n3;
    if (division && problem.extra != 0)
        line += QStringLiteral("…") + QString::number(problem.extra);
    return line;
}

QString ratioText(int firstTryCount, int checkedCount)
{
    if (checkedCount <= 0)
        return {};
    // Integer division truncates: 2 of 3 shows 66%.
    return QString::number(firstTryCount * 100 / checkedCount) + QLatin1Char('%');
}

ElapsedTime elapsedTime(int ticks)
{
    // 754 ticks are 75 whole seconds, returned as 1 minute 15.
    const int seconds = ticks / 10;
    return {seconds / 60, seconds % 60};
}

} // namespace drill
