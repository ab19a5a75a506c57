// SPDX-License-Identifier: MIT
#include "sketch_random.h"

// The state is only a counter advanced in next(), so the whole sequence follows from the seed
// alone.
SketchRandom::SketchRandom(std::uint64_t seed)
    : m_state(seed)
{
}

// SplitMix64: small, well mixed, and fully defined by its seed.
std::uint64_t SketchRandom::next()
{
    m_state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double SketchRandom::uniform(double low, double high)
{
    constexpr int mantissaBits = 53;
    constexpr double unit = 1.0 / static_cast<double>(1ull << mantissaBits);
    // Keeps the top 53 bits, which a double holds exactly, giving a fraction from 0 up to but
    // below 1, spread evenly between low and high.
    const double fraction = static_cast<double>(next() >> (64 - mantissaBits)) * unit;
    return low + (high - low) * fraction;
}
