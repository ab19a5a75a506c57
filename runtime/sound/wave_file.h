// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QString>

#include <memory>

// Reads a whole wave file (any PCM or floating-point encoding) as 16-bit
// frames. Null, with the reason in failure, when the file is missing, is not
// a wave file, is cut short or holds no sound.
std::shared_ptr<const WaveSound> readWaveFile(const QString &path, QString &failure);
