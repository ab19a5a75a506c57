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

Entry face(QSize size, QColor background, Expression expression)
{
    return {size, background, FaceDrawing::canvas, [expression](SketchPen &pen) { FaceDrawing::draw(pen, expression); }};
}

Entry cat(QSize size, QColor background, CatDrawing::Pose pose)
{
    return {size, background, CatDrawing::canvas(pose), [pose](SketchPen &pen) { CatDrawing::draw(pen, pose); }};
}

Entry robot(QSize size, QColor background, RobotDrawing::Pose pose)
{
    return {size, background, RobotDrawing::canvas(pose), [pose](SketchPen &pen) { RobotDrawing::draw(pen, pose); }};
}

Entry pal(QSize size, QColor background, Friend who)
{
    return {size, background, FriendDrawing::canvas, [who](SketchPen &pen) { FriendDrawing::draw(pen, who); }};
}

// Background colours are chosen so that neighbouring cards never share a hue
// family; at the card size the background is most of what the eye catches first.
const std::array<Entry, CardPictureCatalogue::count> &entries()
{
    static const std::array<Entry, CardPictureCatalogue::count> table{
        face({239, 240}, QColor(0x4f, 0xc3, 0xf7), Expression::Laughing),
        face({246, 228}, QColor(0x95, 0x75, 0xcd), Expression::Sad),
        face({272, 280}, QColor(0xff, 0xf1, 0x76), Expression::Angry),
        face({322, 346}, QColor(0xf4, 0x8f, 0xb1), Expression::Surprised),
        face({242, 234}, QColor(0x81, 0xc7, 0x84), Expression::Smiling),
        face({271, 259}, QColor(0x28, 0x35, 0x93), Expression::Sleepy),
        face({297, 274}, QColor(0xff, 0x8a, 0x65), Expression::Winking),
        face({286, 268}, QColor(0x90, 0xa4, 0xae), Expression::Crying),
        face({317, 299}, QColor(0x4d, 0xb6, 0xac), Expression::TongueOut),
        face({361, 384}, QColor(0xff, 0xcc, 0x80), Expression::Worried),
        face({272, 285}, QColor(0xba, 0x68, 0xc8), Expression::Proud),
        cat({160, 220}, QColor(0x80, 0xde, 0xea), CatDrawing::Pose::Sitting),
        robot({149, 174}, QColor(0xff, 0xab, 0x91), RobotDrawing::Pose::Standing),
        pal({160, 220}, QColor(0xae, 0xd5, 0x81), Friend::Bear),
        pal({81, 109}, QColor(0x4a, 0x14, 0x8c), Friend::Ghost),
        pal({160, 220}, QColor(0x81, 0xd4, 0xfa), Friend::Penguin),
        cat({117, 116}, QColor(0xff, 0xf5, 0x9d), CatDrawing::Pose::Playing),
        pal({160, 220}, QColor(0xf8, 0xbb, 0xd0), Friend::Frog),
        robot({159, 220}, QColor(0xff, 0xe0, 0x82), RobotDrawing::Pose::Cheering),
        pal({160, 220}, QColor(0x9f, 0xa8, 0xda), Friend::Rabbit),
    };
    return table;
}

} // namespace

CardPictureCatalogue::Entry CardPictureCatalogue::entry(int number)
{
    return entries().at(static_cast<std::size_t>(number));
}

QString CardPictureCatalogue::fileName(int number)
{
    return QStringLiteral("card%1.bmp").arg(number, 2, 10, QLatin1Char('0'));
}
