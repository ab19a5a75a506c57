// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QStringList>

#include <memory>

// A wave output that notes what it is asked to do, in order. The log outlives
// the output, which the control owns.
class RecordingWaveOutput final : public WaveOutput
{
public:
    explicit RecordingWaveOutput(std::shared_ptr<QStringList> log);

    OpenOutcome open(std::shared_ptr<const WaveSound> sound, QString &failure) override;
    void seekToStart() override;
    void play() override;

private:
    std::shared_ptr<QStringList> m_log;
};
