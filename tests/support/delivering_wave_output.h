// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/sound/sound_cursor.h"
#include "runtime/sound/wave_output.h"

#include <QString>

#include <vector>

// A wave output that plays into memory the way a sound server would: the
// test asks it for the next frames as a device clock would, and it hands
// over the cursor's frames (silence when nothing plays) and reports the end
// of a play just as the real output does, after the last frame went out.
class DeliveringWaveOutput final : public WaveOutput
{
public:
    // An output whose open() gives this outcome with this reason, or succeeds when the reason is empty.
    explicit DeliveringWaveOutput(QString openFailure = {}, OpenOutcome openOutcome = OpenOutcome::Refused);

    void setEvents(WaveOutputEvents events) override;
    OpenOutcome open(std::shared_ptr<const WaveSound> sound, QString &failure) override;
    void seekToStart() override;
    void play() override;

    std::vector<short> deliver(std::size_t frames);
    // Reports a lost device, as the server output does from its own thread.
    void loseDevice(const QString &reason);

    int opens() const { return m_opens; }
    int seeks() const { return m_seeks; }
    int plays() const { return m_plays; }

private:
    QString m_openFailure;
    OpenOutcome m_openOutcome;
    WaveOutputEvents m_events;
    std::shared_ptr<const WaveSound> m_sound;
    SoundCursor m_cursor;
    int m_opens = 0;
    int m_seeks = 0;
    int m_plays = 0;
};
