// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

// The game's random draws: each one the next number of a sequence, a
// single-precision number in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual float nextDraw() = 0;
};

class ClockSeededRandom final : public RandomSource
{
public:
    void seedFromClock() override;
    float nextDraw() override;

    // 24 random bits make every float in [0, 1) a multiple of 2^-24; the largest,
    // 1 - 2^-24, stays below 1, so a card index drawn from it is at most 19.
    static float drawFromBits(std::uint32_t bits);

private:
    std::mt19937 m_engine;
};
