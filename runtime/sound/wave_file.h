// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QString>

#include <memory>

// Reads a whole wave file (any PCM or floating-point encoding) as 16-bit
// frames. Null, with the reason in failure, when the file is missing, is not
// a wave file, is cut short, holds no sound, is too long for a reward sound
// or is made for more channels or a higher rate than the sound server plays.
// Never throws: a file that cannot be held in memory is a failure too.
std::shared_ptr<const WaveSound> readWaveFile(const QString &path, QString &failure);
