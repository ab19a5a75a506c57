// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/tick_source.h"

// A timer clock that ticks only when the test says so.
class ManualTickSource final : public TickSource
{
    Q_OBJECT

public:
    using TickSource::TickSource;
    void start(std::chrono::milliseconds interval) override { m_interval = interval; }
    void fire() { emit tick(); }
    std::chrono::milliseconds interval() const { return m_interval; }

private:
    std::chrono::milliseconds m_interval{0};
};
