// SPDX-License-Identifier: MIT
#pragma once

#include "game/form1.h"
#include "support/manual_tick_source.h"
#include "support/scripted_random.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Twenty pictures of distinct colours, and a target picture with card 4's pixels.
DesignPictures makeTestPictures();
// Writes a tiny but valid 16-bit PCM wave file.
void writeTestWave(const QString &path, int frames);

// The game window built on stand-ins: small pictures unless given others, a scripted
// generator, a clock that ticks on demand, a wave output that records, and a
// form runtime that notes the program's end instead of quitting.
class GameFixture
{
public:
    explicit GameFixture(DesignPictures pictures = makeTestPictures());
    ~GameFixture();

    Form1 &form() { return *m_form; }
    const DesignPictures &pictures() const { return m_pictures; }
    ScriptedRandom::Record &random() { return *m_random; }
    const QStringList &soundLog() const { return *m_soundLog; }
    const std::vector<int> &endRequests() const { return m_endRequests; }
    const QStringList &errorReports() const { return m_errorReports; }
    ManualTickSource &clock() { return *m_clock; }

    void tick(int count = 1);
    // Ticks until the next turn has started.
    void tickToNextTurn();
    void pressStart();
    void pressEnd();
    void clickCard(int card);

    // The index of the card that holds the target's picture object; -1 for none.
    int cardHoldingTarget() const;
    // The design picture number (0..19) that each card holds now; -1 for another object.
    std::vector<int> cardPictureNumbers() const;

    // A 16-bit mono wave file of a few frames, where the game looks for its sound.
    QString soundFolder() const { return m_soundDir.path(); }

private:
    QTemporaryDir m_soundDir;
    DesignPictures m_pictures;
    std::shared_ptr<ScriptedRandom::Record> m_random;
    std::shared_ptr<QStringList> m_soundLog;
    std::vector<int> m_endRequests;
    QStringList m_errorReports;
    FormRuntime m_runtime;
    ManualTickSource *m_clock = nullptr;
    std::unique_ptr<Form1> m_form;
};
