// SPDX-License-Identifier: MIT
#include "support/scripted_random.h"

ScriptedRandom::ScriptedRandom(std::shared_ptr<Record> record)
    : m_record(std::move(record))
{
}

void ScriptedRandom::seedFromClock()
{
    ++m_record->seeds;
}

float ScriptedRandom::nextDraw()
{
    Record &r = *m_record;
    const float draw = r.script.at(r.next % r.script.size());
    ++r.next;
    ++r.draws;
    return draw;
}

float drawFor(int card)
{
    return (static_cast<float>(card) + 0.5f) / 20.0f;
}
