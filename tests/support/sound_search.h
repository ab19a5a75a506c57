// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Finding a played sound in a mono recording of what was heard. Matching is
// sample by sample within a tolerance, so a sound mixed with anything else,
// or started at another point, does not match.
namespace SoundSearch {

// Where each copy of the sound starts in the recording, found by the stretch
// sound[keyStart, keyStart + keyLength), which must occur once in the sound.
std::vector<std::ptrdiff_t> starts(std::span<const short> recording, std::span<const short> sound, std::size_t keyStart,
                                   std::size_t keyLength, int tolerance);
// The largest |recording[start + i] - sound[i]| for i below count; a
// recording that stops early counts as silence.
int largestDifference(std::span<const short> recording, std::ptrdiff_t start, std::span<const short> sound, std::size_t count);
// The largest magnitude among recording[from, to).
int loudest(std::span<const short> recording, std::ptrdiff_t from, std::ptrdiff_t to);

} // namespace SoundSearch
