// SPDX-License-Identifier: MIT
#include "support/scripted_random.h"

#include <random>

ScriptedRandom::ScriptedRandom(std::shared_ptr<Record> record)
    : m_record(std::move(record))
{
}

void ScriptedRandom::seedFromClock()
{
    // Only counts the calls; the sequence of draws is not affected.
    ++m_record->seeds;
}

float ScriptedRandom::nextDraw()
{
    Record &r = *m_record;
    // The script wraps around: with three entries, the fourth draw is the first again.
    const float draw = r.script.at(r.next % r.script.size());
    ++r.next;
    ++r.draws;
    return draw;
}

float drawFor(int card)
{
    // Gives the midpoint of the card's twentieth of [0, 1): card 2 gives 2.5 / 20 = 0.125.
    return (static_cast<float>(card) + 0.5f) / 20.0f;
}

std::vector<float> drawsSpreadOverTheCards(int count)
{
    constexpr int Cards = 20;
    // The fixed seed makes the sequence the same on every run.
    std::mt19937 generator(1);
    std::vector<float> draws;
    for (int draw = 0; draw < count; ++draw)
        draws.push_back(drawFor(static_cast<int>(generator() % Cards)));
    return draws;
}
