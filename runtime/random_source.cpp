// SPDX-License-Identifier: MIT
#include "runtime/random_source.h"

#include <chrono>

void ClockSeededRandom::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Only the low 32 bits of the nanosecond count reach the engine's seed.
    m_engine.seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

float ClockSeededRandom::nextDraw()
{
    return drawFromBits(m_engine());
}

float ClockSeededRandom::drawFromBits(std::uint32_t bits)
{
    constexpr float TwoToMinus24 = 1.0f / 16777216.0f;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the product is never
    // rounded up to 1.0.
    return static_cast<float>(bits >> 8) * TwoToMinus24;
}
