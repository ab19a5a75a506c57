// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"
#include "runtime/tick_source.h"

// A wave output that plays nothing: the benchmarks time the game, not the sound.
class SilentOutput final : public WaveOutput
{
public:
    OpenOutcome open(std::shared_ptr<const WaveSound>, QString &) override { return OpenOutcome::Ready; }
    void seekToStart() override {}
    void play() override {}
};

// Ticks only when the benchmark calls.
class CalledClock final : public TickSource
{
public:
    void start(std::chrono::milliseconds) override {}
    void fire() { emit tick(); }
};
