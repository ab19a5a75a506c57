// SPDX-License-Identifier: MIT
#include "game/form1_design.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Form1Design {

namespace {

// Font sizes are pixel sizes, given to QFont::setPixelSize.
constexpr Font PopFont{"HG創英角ﾎﾟｯﾌﾟ体", 24};
constexpr Font PopFontProportional{"HGP創英角ﾎﾟｯﾌﾟ体", 24};
constexpr Font PopFontSmall{"HGS創英角ﾎﾟｯﾌﾟ体", 21};

// In the order the window declares them; the cards are laid out by cardTwips().
const Control controlTable[] = {
    {"MMControl1", 2040, 8760, 3540, 735, "", {}, {}, 7},
    {"Text3", 6960, 4560, 1335, 1095, "", 0x00C0C0FF, {}, 4},
    {"Text2", 6960, 2400, 1335, 1215, "", 0x00FFC0FF, {}, 3},
    {"Timer1", 7320, 5880, 0, 0},
    {"Text1", 4680, 360, 2655, 855, "", 0x0080FFFF, {}, 2},
    {"Command2", 120, 1200, 1575, 735, "終わり", {}, PopFont, 1},
    {"Command1", 120, 240, 1575, 735, "開始", {}, PopFontProportional, 0},
    {"Image3", 6960, 6600, 1455, 1215},
    {"Label2", 7200, 1800, 855, 495, "得点", {}, PopFont},
    {"Label1", 7320, 4080, 735, 375, "時間", {}, PopFontSmall},
    {"Image1", 2880, 600, 1440, 1320},
};

// A card's size in twips. Its position comes from the column and row tables.
struct CardSize
{
    int width, height;
};

// Indexed by card number. Most cards share 1335 × 1095.
constexpr std::array<CardSize, CardCount> cardSizes{{
    {1305, 1080}, {1335, 1155}, {1320, 1200}, {1335, 1140}, {1290, 1125}, {1335, 1065}, {1380, 1095},
    {1335, 1095}, {1335, 1095}, {1290, 1125}, {1320, 1155}, {1335, 1095}, {1335, 1095}, {1335, 1095},
    {1335, 1095}, {1335, 1095}, {1335, 1095}, {1335, 1095}, {1335, 1095}, {1335, 1095},
}};

} // namespace

// Caption, then client width and height in twips.
const Window form{".ヌビラコ", 8685, 9330};

std::span<const Control> controls()
{
    return controlTable;
}

const Control &control(const char *name)
{
    // Linear search by exact name with strcmp. An unknown name throws std::out_of_range carrying
    // that name.
    const auto found =
        std::find_if(std::begin(controlTable), std::end(controlTable), [name](const Control &c) { return std::strcmp(c.name, name) == 0; });
    if (found == std::end(controlTable))
        throw std::out_of_range(name);
    return *found;
}

QStringList fontFamilies()
{
    // Each face appears once, in table order.
    QStringList families;
    for (const Control &c : controlTable) {
        if (c.font && !families.contains(QString::fromUtf8(c.font->face)))
            families.append(QString::fromUtf8(c.font->face));
    }
    return families;
}

QRect cardTwips(int card)
{
    // at() throws for a card outside 0 to 19. The column is card % CardColumns and the row is card
    // / CardColumns.
    const CardSize size = cardSizes.at(static_cast<std::size_t>(card));
    return {CardColumnLefts[static_cast<std::size_t>(card % CardColumns)], CardRowTops[static_cast<std::size_t>(card / CardColumns)],
            size.width, size.height};
}

QRect toPixels(const QRect &twips)
{
    // Each part is divided separately with integer division, so fractions of a pixel are dropped.
    return {twips.x() / TwipsPerPixel, twips.y() / TwipsPerPixel, twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel};
}

} // namespace Form1Design
