// SPDX-License-Identifier: MIT
#include "card_picture_catalogue.h"

#include "cat_drawing.h"
#include "face_drawing.h"
#include "friend_drawing.h"
#include "robot_drawing.h"

#include <array>

namespace {

using Entry = CardPictureCatalogue::Entry;
using Expression = FaceDrawing::Expression;
using Friend = FriendDrawing::Friend;

// Each helper copies its argument into the lambda, so a stored Entry can draw long after the call.
// face, cat, robot and pal differ only in which drawing class they call.
Entry face(QSize size, QColor background, Expression expression)
{
    return {size, background, [expression](SketchPen &pen) { FaceDrawing::draw(pen, expression); }};
}

Entry cat(QSize size, QColor background, CatDrawing::Pose pose)
{
    return {size, background, [pose](SketchPen &pen) { CatDrawing::draw(pen, pose); }};
}

Entry robot(QSize size, QColor background, RobotDrawing::Pose pose)
{
    return {size, background, [pose](SketchPen &pen) { RobotDrawing::draw(pen, pose); }};
}

Entry pal(QSize size, QColor background, Friend who)
{
    return {size, background, [who](SketchPen &pen) { FriendDrawing::draw(pen, who); }};
}

// At the card's size the background is what the eye catches first, so no two
// cards share a hue family unless their figures differ in shape and colour as
// well; the yellow faces, which differ otherwise only by expression and props,
// each have a hue of their own.
const std::array<Entry, CardPictureCatalogue::count> &entries()
{
    // Built on the first call and kept for the rest of the program. A row's position is its card
    // number, so this order decides which picture goes into which file: row 0 is written as
    // card00.bmp. Sizes and backgrounds travel with their drawing, so moving a row moves all three
    // together.
    static const std::array<Entry, CardPictureCatalogue::count> table{
        face({239, 240}, QColor(0x4fc3f7), Expression::Laughing),
        face({246, 228}, QColor(0x7e57c2), Expression::Sad),
        face({272, 280}, QColor(0xffee58), Expression::Angry),
        face({322, 346}, QColor(0xf06292), Expression::Surprised),
        face({242, 234}, QColor(0x66bb6a), Expression::Smiling),
        face({271, 259}, QColor(0x283593), Expression::Sleepy),
        face({297, 274}, QColor(0xe53935), Expression::Winking),
        face({286, 268}, QColor(0x78909c), Expression::Crying),
        face({317, 299}, QColor(0x26a69a), Expression::TongueOut),
        face({361, 384}, QColor(0xffa726), Expression::Worried),
        face({272, 285}, QColor(0xab47bc), Expression::Proud),
        cat({160, 220}, QColor(0x80deea), CatDrawing::Pose::Sitting),
        robot({149, 174}, QColor(0xff8a65), RobotDrawing::Pose::Standing),
        pal({160, 220}, QColor(0xc5e1a5), Friend::Bear),
        pal({81, 109}, QColor(0x263238), Friend::Ghost),
        pal({160, 220}, QColor(0xe1f5fe), Friend::Penguin),
        cat({117, 116}, QColor(0x42a5f5), CatDrawing::Pose::Playing),
        pal({160, 220}, QColor(0xf8bbd0), Friend::Frog),
        robot({159, 220}, QColor(0xd4e157), RobotDrawing::Pose::Cheering),
        pal({160, 220}, QColor(0x9fa8da), Friend::Rabbit),
    };
    return table;
}

} // namespace

CardPictureCatalogue::Entry CardPictureCatalogue::entry(int number)
{
    // std::array::at checks the index, so a number outside 0 to count - 1 throws std::out_of_range
    // rather than reading past the table.
    return entries().at(static_cast<std::size_t>(number));
}

QString CardPictureCatalogue::fileName(int number)
{
    // Zero-pads the number to at least two decimal digits: 7 gives card07.bmp and 19 gives
    // card19.bmp.
    return QStringLiteral("card%1.bmp").arg(number, 2, 10, QLatin1Char('0'));
}
