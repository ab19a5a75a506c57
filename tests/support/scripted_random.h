// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/random_source.h"

#include <memory>
#include <vector>

// Draws from a script, over and over; the script can be changed between turns.
// The count of draws is kept where the test can read it after the game has
// taken ownership of the source.
class ScriptedRandom final : public RandomSource
{
public:
    struct Record
    {
        std::vector<float> script{0.5f};
        std::size_t next = 0;
        int draws = 0;
        int seeds = 0;
    };

    explicit ScriptedRandom(std::shared_ptr<Record> record);
    void seedFromClock() override;
    float nextDraw() override;

private:
    std::shared_ptr<Record> m_record;
};

// The draw that lands on a card: card / 20 lies inside the card's twentieth of [0, 1).
float drawFor(int card);
// Draws spread over the cards as a player's would be, the same on every run.
std::vector<float> drawsSpreadOverTheCards(int count);
