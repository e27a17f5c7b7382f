// SPDX-FileCopyrightText: 2026 Pelorin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A random source for property tests: draws from a seeded engine, so a
// failure can be replayed.
#pragma once

#include "problems/random_source.h"

#include <random>

class SeededRandom : public problems::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine(seed) {}
    void randomize() override {}
    int below(int bound) override
    {
        return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(engine);
    }
    double unit() override { return std::uniform_real_distribution<double>(0, 1)(engine); }
    std::mt19937 engine;
};
