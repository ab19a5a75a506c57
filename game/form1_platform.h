// SPDX-License-Identifier: MIT
#pragma once

#include "game/design_pictures.h"
#include "runtime/form_runtime.h"
#include "runtime/random_source.h"
#include "runtime/sound/wave_output.h"
#include "runtime/tick_source.h"

#include <QString>

#include <memory>

// What the game window is built on. The game passes each of these on and
// never asks which kind it holds, so a test can script or record any of them.
struct Form1Platform
{
    FormRuntime &runtime;
    DesignPictures pictures;
    QString soundFolder;
    std::unique_ptr<WaveOutput> waveOutput;
    std::unique_ptr<RandomSource> random = std::make_unique<ClockSeededRandom>();
    std::unique_ptr<TickSource> timerClock = std::make_unique<SteadyTickSource>();
};
