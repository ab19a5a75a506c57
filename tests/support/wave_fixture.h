// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/wave_output.h"

#include <QString>
#include <QTemporaryDir>

// Sound files made on the spot in a temporary folder: good ones in any
// encoding, and the broken kinds the game must survive.
class WaveFixture
{
public:
    // A stereo sound whose every sample differs from every other, so a
    // sample out of place can never pass for the right one.
    static WaveSound distinctSamples(int frames, int sampleRate = 8000);

    QString path(const QString &name) const;
    // format is a libsndfile SF_FORMAT_* container | encoding.
    QString writeSound(const QString &name, const WaveSound &sound, int format);
    QString writeText(const QString &name, const QByteArray &text);
    // A copy of a file that stops after this many bytes.
    QString writeCutCopy(const QString &name, const QString &original, qint64 bytes);

private:
    QTemporaryDir m_folder;
};
