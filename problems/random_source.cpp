// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "problems/random_source.h"

#include <chrono>
#include <cmath>

namespace problems {

ClockRandom::ClockRandom() { randomize(); }

RepeatableRandom::RepeatableRandom(std::uint32_t seed) { engine_.seed(seed); }

void ClockRandom::randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the upper half of the tick count into the lower, because the engine keeps only 32 bits
    // of its seed.
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int EngineRandom::below(int bound)
{
    // The distribution needs a lower end no greater than its upper. A shuffle of one problem asks
    // for below(0) and so gets slot 1.
    if (bound <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

double EngineRandom::unit()
{
    // 32 random bits scaled into [0, 1): never 1.
    return std::ldexp(static_cast<double>(engine_()), -32);
}

} // namespace problems
