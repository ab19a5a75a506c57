// SPDX-License-Identifier: MIT
//
// Draws the game's icon in every hicolor size and writes it as PNG files
// icon-48.png ... icon-256.png into the folder given. To draw it again after
// changing its card's drawing:
//
//   cmake --build build --target draw_game_icon
//   build/tools/draw_game_icon assets/icons
//
// Like draw_card_pictures it needs no GUI or fonts.

#include "game_icon.h"

#include "output_folder.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    const std::optional<QDir> folder = outputFolderFromArguments(argc, argv);
    if (!folder)
        return 2;

    for (const int size : GameIcon::sizes) {
        const QString path = folder->filePath(GameIcon::fileName(size));
        if (!GameIcon::render(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
