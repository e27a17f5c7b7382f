// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A random source for tests: plays back a script of draws and counts the
// re-seeds. When the script runs out it keeps answering 0.
#pragma once

#include "problems/random_source.h"

#include <deque>

class ScriptedRandom : public problems::RandomSource {
public:
    std::deque<int> integers;
    std::deque<double> reals;
    int randomizeCalls = 0;
    int lastBound = -1;

    void randomize() override { ++randomizeCalls; }
    int below(int bound) override
    {
        lastBound = bound;
        if (bound <= 0)
            return 0;
        if (integers.empty())
            return 0;
        const int value = integers.front();
        integers.pop_front();
        return value % bound;
    }
    double unit() override
    {
        if (reals.empty())
            return 0.0;
        const double value = reals.front();
        reals.pop_front();
        return value;
    }
};
