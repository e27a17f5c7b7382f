// The program's pseudo-random generator behind a small interface, so that
// tests can replace it with a scripted sequence.
#pragma once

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

// The generator the program runs with: a Mersenne Twister seeded from the
// high-resolution clock.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    void randomize() override;
    int below(int bound) override;
    double unit() override;

private:
    std::mt19937 engine_;
};

} // namespace problems
