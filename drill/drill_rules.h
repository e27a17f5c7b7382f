// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's arithmetic, free of any window: how many shuffled passes a drill
// is built from, how a typed answer is judged, where a history line goes, and
// what the results show. The handlers in form1_drill.cpp apply these rules to
// the window's controls.
#pragma once

#include "problems/problem.h"

#include <QPoint>
#include <QString>

#include <cstdint>

namespace drill {

// Problems in a drill for each item of the problem-count choice; 0 for an
// index outside the four items.
int drillLengthForItem(int itemIndex);

// Passes of the shuffled set that make up a drill: enough for 120 problems
// (120 div the set's size), and never fewer than the drill asks for, so that
// no drill runs into empty slots.
int passCount(int workCount, int drillLength);

enum class Judgement { None, Correct, Wrong };

// A one-digit product is judged at every digit; a product of two or more
// digits only once the entry has two digits.
Judgement judge(std::int32_t product, std::int32_t entryValue);

// entryValue × 10 + digit; false (and entry unchanged) when that would leave
// the signed 32-bit range.
bool appendDigit(std::int32_t &entryValue, int digit);

// The history area: lines 18 pixels apart in columns of 25, 100 pixels apart.
// line counts from 0 (the first problem of the drill).
QPoint historyTextPosition(int line);
QPoint historyMarkPosition(int line);

// The history line of a problem answered correctly: "7×8=56" in a
// multiplication drill, "60÷9=6…6" (or "81÷9=9") in a division drill.
QString historyLine(const problems::Problem &problem, bool division);

// The first-attempt ratio as shown: truncated percent with "%", or empty
// when no problem was checked.
QString ratioText(int firstTryCount, int checkedCount);

struct ElapsedTime {
    int minutes;
    int seconds;
};
// 100 ms ticks as whole minutes (not limited to 59) and seconds.
ElapsedTime elapsedTime(int ticks);

} // namespace drill
