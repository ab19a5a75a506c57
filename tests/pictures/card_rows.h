// SPDX-License-Identifier: MIT
#pragma once

#include "card_picture_catalogue.h"

#include <QTest>

// One data row a card picture, with its number in the column "number".
inline void addCardRows()
{
    QTest::addColumn<int>("number");
    for (int number = 0; number < CardPictureCatalogue::count; ++number)
        QTest::addRow("card%02d", number) << number;
}
