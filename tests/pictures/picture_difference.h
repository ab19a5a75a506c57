// SPDX-License-Identifier: MIT
#pragma once

class QImage;

// How far apart two pictures of one size look: the mean difference per
// colour channel, from 0 for the same pixels to 255 for black against white.
double meanChannelDifference(const QImage &a, const QImage &b);
