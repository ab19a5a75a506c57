// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The design of the game window: what the window and each of its controls are
// built with before Form_Load runs. Places and sizes are in twips.
namespace Form1Design {

constexpr int TwipsPerPixel = 15;

struct Font
{
    const char *face; // UTF-8
    int pixelSize;    // 18 pt is 24 px and 15.75 pt is 21 px at 96 dpi
};

struct Control
{
    const char *name;
    int left, top, width, height;
    const char *caption = "";                  // UTF-8
    std::optional<std::uint32_t> background{}; // 0x00BBGGRR; none: the platform's default
    std::optional<Font> font{};                // none: the platform's default
    int tabIndex = -1;                         // -1: takes no focus
};

struct Window
{
    const char *caption;
    int clientWidth, clientHeight;
};

extern const Window form;
std::span<const Control> controls();
const Control &control(const char *name);
// Every face the controls ask for, once each.
QStringList fontFamilies();

constexpr int CardCount = 20;
constexpr int CardColumns = 4;
constexpr std::array<int, CardColumns> CardColumnLefts{600, 2160, 3720, 5280};
constexpr std::array<int, 5> CardRowTops{2280, 3600, 4920, 6240, 7560};
// Card k stands at column k mod 4, row k div 4, in a size of its own.
QRect cardTwips(int card);

constexpr int TimerIntervalMs = 300;
constexpr const char *SoundFileName = "seikaimusic3.wav";

// Twips to device-independent pixels.
QRect toPixels(const QRect &twips);

} // namespace Form1Design
