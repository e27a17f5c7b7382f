// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the running drill, one per main window.
#pragma once

#include <cstdint>

namespace drill {

// States of the drill clock.
enum ClockState : std::int32_t { clockIdle = 0, clockRunning = 3, clockShowTime = 4 };

// The drill status of a WorkSet slot (Problem::mark): reset by a drill start,
// asked once the problem is presented, missed after its first wrong answer.
// The results count the slots still marked asked: answered at the first try.
enum Mark : std::int32_t { markReset = 0, markMissed = 1, markAsked = 3 };

// feedbackActive: whether "ＯＫ!" is shown after a correct answer.
enum Feedback : std::int32_t { feedbackOff = 0, feedbackOn = 1 };

// The Timer1 tick of the feedback that ends it.
inline constexpr std::int32_t feedbackEndTick = 6;

// The drill a window's start button (BitBtn1) starts: the multiplication
// drill of the ticked rows, as the window is built, or one of the division
// drills when the window is opened for it (pelorin --drill): divisions with a
// remainder, exact divisions, or the hard problems.
enum class StartDrill { multiplication, divisionWithRemainders, exactDivision, hard };

struct DrillState {
    std::int32_t drillLength = 0; // problems in the running drill: 10, 20, 50 or 100
    std::int32_t drillPos = 0;    // WorkSet slot of the problem on screen; 0 before the first
    std::int32_t checkedPos = 0;  // slot the answer check last examined
    std::int32_t entryValue = 0;  // the number typed so far
    std::int32_t feedbackActive = feedbackOff; // a Feedback
    std::int32_t feedbackTicks = 0;      // Timer1 ticks of that feedback, 0 … feedbackEndTick
    std::int32_t missCount = 0;          // wrong answers since the last results
    std::int32_t firstTryCount = 0;      // computed by the results
    std::int32_t clockState = clockIdle; // a ClockState
    std::int32_t clockTicks = 0;         // 100 ms ticks of the running drill
    // The running drill asks divisions: the dividend ÷ the divisor, answered
    // with the quotient. Otherwise it asks first × second = product.
    bool divisionDrill = false;
};

} // namespace drill
