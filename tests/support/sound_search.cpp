// SPDX-License-Identifier: MIT
#include "support/sound_search.h"

#include <algorithm>
#include <cstdlib>

namespace SoundSearch {

std::vector<std::ptrdiff_t> starts(std::span<const short> recording, std::span<const short> sound, std::size_t keyStart,
                                   std::size_t keyLength, int tolerance)
{
    std::vector<std::ptrdiff_t> found;
    // The result is empty when the key runs past the end of the sound or is longer than the
    // recording.
    if (keyStart + keyLength > sound.size() || keyLength > recording.size())
        return found;
    const std::span<const short> key = sound.subspan(keyStart, keyLength);
    // The key is tried at every offset, so the cost is recording size times keyLength.
    for (std::size_t at = 0; at + keyLength <= recording.size(); ++at) {
        const bool matches = std::equal(key.begin(), key.end(), recording.begin() + static_cast<std::ptrdiff_t>(at),
                                        [tolerance](short a, short b) { return std::abs(a - b) <= tolerance; });
        if (matches)
            found.push_back(static_cast<std::ptrdiff_t>(at) - static_cast<std::ptrdiff_t>(keyStart));
    }
    return found;
}

int largestDifference(std::span<const short> recording, std::ptrdiff_t start, std::span<const short> sound, std::size_t count)
{
    int largest = 0;
    // The comparison stops at count or at the end of the sound, whichever comes first.
    for (std::size_t i = 0; i < std::min(count, sound.size()); ++i) {
        const std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(i);
        // Positions before the recording or after its end compare against 0.
        const int heard = at >= 0 && at < static_cast<std::ptrdiff_t>(recording.size()) ? recording[static_cast<std::size_t>(at)] : 0;
        largest = std::max(largest, std::abs(heard - sound[i]));
    }
    return largest;
}

int loudest(std::span<const short> recording, std::ptrdiff_t from, std::ptrdiff_t to)
{
    const auto size = static_cast<std::ptrdiff_t>(recording.size());
    // A range that is reversed or reaches outside the recording is clamped to an empty or shorter
    // range, and an empty range gives 0.
    from = std::clamp<std::ptrdiff_t>(from, 0, size);
    to = std::clamp<std::ptrdiff_t>(to, from, size);
    int largest = 0;
    for (std::ptrdiff_t at = from; at < to; ++at)
        largest = std::max(largest, std::abs(static_cast<int>(recording[static_cast<std::size_t>(at)])));
    return largest;
}

} // namespace SoundSearch
