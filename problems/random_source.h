// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pseudo-random generator behind a small interface, so that
// tests can replace it with a scripted sequence.
#pragma once

#include <cstdint>
#include <random>

namespace problems {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Re-seeds the generator from the clock.
    virtual void randomize() = 0;
    // A uniform integer in 0 … bound − 1; 0 when bound is 0 or less.
    virtual int below(int bound) = 0;
    // A uniform real in [0, 1).
    virtual double unit() = 0;
};

// Draws from a Mersenne Twister; what seeds it is left to the kinds below.
class EngineRandom : public RandomSource {
public:
    int below(int bound) override;
    double unit() override;

protected:
    std::mt19937 engine_;
};

// The generator the program runs with: seeded from the high-resolution clock,
// and again at every re-seed.
class ClockRandom : public EngineRandom {
public:
    ClockRandom();
    void randomize() override;
};

// Seeded once with a number of the user's choosing and never re-seeded, so
// that the same seed deals the same problems again.
class RepeatableRandom : public EngineRandom {
public:
    explicit RepeatableRandom(std::uint32_t seed);
    void randomize() override {}
};

} // namespace problems
