// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A tiny generator of our own: the standard distributions may differ between
// library versions, and the pictures must come out the same on every run.
class SketchRandom
{
public:
    explicit SketchRandom(std::uint64_t seed);

    double uniform(double low, double high);

private:
    std::uint64_t next();

    std::uint64_t m_state;
};
